program prog;
type
  pt = record x, y: integer end;
const
  p: pt = (x: 1;
           z: 2);
begin
end.
