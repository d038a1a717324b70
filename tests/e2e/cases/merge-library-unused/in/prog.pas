program prog;
begin
end.
