program p;
var x: integer;
function f: integer;
begin
  f := 1;
  x := f
end;
begin
  x := f
end.
