program lib;
procedure helper;
begin
end;
procedure r;
begin
  helper
end;
begin
end.
