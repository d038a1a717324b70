program prog;
begin
  foo
end.
