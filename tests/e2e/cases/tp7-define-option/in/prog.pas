program Options;
begin
{$IFDEF QUIET}
  writeln('quiet');
{$ENDIF}
{$IFDEF Extra}
  writeln('extra');
{$ENDIF}
{$IFDEF VER70}
  writeln('Turbo Pascal 7');
{$ENDIF}
{$IFDEF MSDOS}
  writeln('DOS');
{$ENDIF}
{$IFDEF CPU86}
  writeln('8086');
{$ENDIF}
{$IFDEF VER60}
  writeln('Turbo Pascal 6');
{$ENDIF}
  writeln
end.
