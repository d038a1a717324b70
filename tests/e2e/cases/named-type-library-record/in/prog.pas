program prog;
const
  p: pt = (y: 1; x: 2);
begin
end.
