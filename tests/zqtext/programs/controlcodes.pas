unit ControlCodes;
{ A unit without an initialization part whose constants hold control
  characters: one in its interface, one of its own. }
interface
const
  Greeting = 'hi'#13#10;

function Tabbed: integer;

implementation
const
  Tab = #9#9;

function Tabbed: integer;
begin
  Tabbed := Length(Tab) + ord(Tab[1])
end;

end.
