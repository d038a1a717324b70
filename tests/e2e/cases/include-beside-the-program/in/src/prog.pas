program prog;
{$I defs.inc}
begin
  writeln(Greeting)
end.
