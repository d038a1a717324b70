program ControlConstants;
{ String constants with control characters, the program's, a routine's and
  a unit's (set in the unit's initialization before the program's body),
  and ^M^J in a row. }
uses ControlCodes;
const
  CrLf = ^M^J;
  Title = 'Codes';
  Prompt = '>'#9;
var
  i: integer;

procedure Heading;
const
  Rule = '=='#9'==';
begin
  write(Rule, Title, CrLf)
end;

begin
  Heading;
  write(Prompt, Greeting);
  for i := 1 to Length(Prompt) do write(ord(Prompt[i]), ' ');
  writeln(Length(CrLf), ' ', Length(Greeting), ' ', Tabbed)
end.
