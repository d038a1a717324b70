program p;
var x: integer;
begin
  {+Procedure Name};
  {+Variable} := {+Value};
  {+do if x set x := 0; }
  {+Class Statement}{+Hide it}{+Revealed reset x} x := 1 {+Hide end}
  x := 2; {$I-} x := 3
end.
