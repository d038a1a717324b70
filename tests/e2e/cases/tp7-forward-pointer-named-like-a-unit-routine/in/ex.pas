program ex;
uses Dos;
type
  PE = ^Exec;
  Exec = record a: integer end;
var p: PE;
begin
  new(p); p^.a := 2; writeln(p^.a)
end.
