program prog;
const
  s: array [1..3] of char = ('a', 'b', 'c');
var
  i: integer;
begin
  i := tbl[1]
end.
