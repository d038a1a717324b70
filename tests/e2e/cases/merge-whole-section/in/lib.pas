program lib;
const
  one = 1;
  two = 2;
var
  w: integer;
begin
end.
