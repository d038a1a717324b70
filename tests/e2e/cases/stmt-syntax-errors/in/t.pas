program p;
var a, b, c, d: integer;
begin
  a := b = c = d;
  inline($90/$90);
  foo bar;
  case a of 1: a := 2; 2 a := 3 end;
  a := 1
end.
