unit U;
interface
var A, B, C: integer;
implementation
end.
