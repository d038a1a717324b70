program p;
var x: integer;
  f: text;
begin
  RandSeed := 42;
  FileMode := 0;
  reset(f);
  if Assigned(x) then x := 0
end.
