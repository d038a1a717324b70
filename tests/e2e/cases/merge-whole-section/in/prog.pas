program prog;
var x: integer;
begin
  x := two
end.
