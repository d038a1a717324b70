program Forms;
// Turbo Pascal 7's text: conditionals, includes, line comments
{$DEFINE VERBOSE}
{$I defs}
var
  count: integer; // how many
begin
  count := limit;
{$IFDEF VERBOSE}
  {$IFNDEF QUIET}
  writeln('loud');
  {$ELSE}
  writeln('quiet');
  {$ENDIF}
{$ELSE}
  writeln('terse');
{$ENDIF}
{$UNDEF VERBOSE}
{$IFDEF VERBOSE}
  writeln('verbose');
{$ENDIF}
{$R-}
{$IFOPT R+}
  writeln('checked');
{$ELSE}
  writeln('unchecked');
{$ENDIF}
  writeln(greeting, ' ', count, ' ', farewell)
end.
This line is not read: begin ( '
