program p;
const
  Fits = MaxLongInt div 100000;
  Huge = MaxLongInt div 2;
var n: integer;
begin
  n := MaxLongInt;
  writeln(Fits, n)
end.
