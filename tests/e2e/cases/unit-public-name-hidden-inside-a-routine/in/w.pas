unit W;
interface
uses U;
procedure H;
implementation
procedure H;
var C: integer;
begin
  C := U.C
end;
end.
