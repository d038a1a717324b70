program prog;
begin
  r(1)
end.
