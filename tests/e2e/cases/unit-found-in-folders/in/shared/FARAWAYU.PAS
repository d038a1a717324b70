unit FarAwayUnit;
{ a name longer than eight letters: its file has the first eight }
interface
procedure Go;
implementation
procedure Go;
begin
end;
end.
