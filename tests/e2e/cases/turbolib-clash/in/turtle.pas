program turtle;
procedure forw(steps: integer);
begin
  writeln(steps)
end;
begin
  back(10)
end.
