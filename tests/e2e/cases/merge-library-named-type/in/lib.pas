program lib;
const
  tbl: array [1..2] of integer = (1, 2);
begin
end.
