program p;
uses Big;
var x: integer;
begin
  Many;
  x := C299
end.
