program p;
var a, b, c, x: integer;
begin
  x := a + b * c;
  x := -a * b;
  x := -a + b;
  x := not a and b;
  x := a or b xor c;
  x := a xor b xor c;
  x := a xor b or c;
  x := +(a - b) / c div a mod b shl c shr a;
  x := (a = b) <> (a < b);
  x := (a > b) <= (a >= b);
  x := a in [b, 1..c]
end.
