program prog;
const
  a: array [1..n] of integer = (1, 2);
  n = 2;
begin
end.
