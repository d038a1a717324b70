program lib;
procedure r;
begin
  foo
end;
begin
end.
