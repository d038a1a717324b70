program p;
var x: integer;
begin { start }
  x := 1 { one };
  x := 2
  { two
    lines }
end.
