program prog;
var x: integer;
begin
  x := k
end.
