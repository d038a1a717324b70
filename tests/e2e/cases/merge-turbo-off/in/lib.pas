program lib;
const
  k = 1;
begin
end.
