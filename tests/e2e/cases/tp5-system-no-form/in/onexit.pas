program onexit;
{ Exit procedures and the exit code, which ORVEL has no form for. }
var
  saved: Pointer;

procedure Goodbye;
begin
  ExitProc := saved;
  if exitcode <> 0 then
    writeln('stopped with code ', ExitCode, ' at ', ErrorAddr = nil)
end;

begin
  saved := ExitProc;
  RunError(3)
end.
