program Missing;
begin
{$IFNDEF DEBUG}
  writeln('not debugging');
end.
