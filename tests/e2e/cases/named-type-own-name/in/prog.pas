program prog;
type
  NamedType1 = integer;
const
  a: array [1..2] of integer = (1, 2);
begin
end.
