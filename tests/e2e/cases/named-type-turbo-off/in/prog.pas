program prog;
type
  pt = record x, y: integer end;
const
  p: pt = (x: 1; y: 2);
  a: array [1..1] of pt = ((y: 3; x: 4));
begin
end.
