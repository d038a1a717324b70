program prog;
type
  pt = record x, y: integer end;
const
  n = 2;
  ps: array [1..n] of pt = ((x: 1; y: 2), (x: 3; y: 4));
var
  w: integer;
  v: array [0..9] of integer absolute w;
procedure q;
const
  c: array [1..2] of integer = (5, 6);
begin
end;
begin
end.
