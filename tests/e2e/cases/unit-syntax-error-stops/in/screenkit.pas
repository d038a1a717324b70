unit ScreenKit;
interface
procedure Title(s: string);
procedure Line;
implementation
procedure Title(s: string);
begin
  writeln(s)
end;
procedure Line;
begin
  writeln('--') +
end;
end.
