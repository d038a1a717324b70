program prog;
procedure helper;
begin
end;
begin
  helper;
  r
end.
