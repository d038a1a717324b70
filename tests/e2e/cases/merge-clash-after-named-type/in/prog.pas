program prog;
const
  c: array[1..2] of integer = (1, 2);
procedure helper;
begin
end;
begin
  helper;
  r
end.
