program Menu;
uses Crt, Dos;
const
  Max = 10;
  Size = Max * 2;
type
  Table = array [0..Max-1] of integer;
var
  t: Table;
  s: string;
procedure Show(line: string; var answer: string);
begin
  GotoXY(1, 1);
  writeln(line)
end;
function Title: string;
begin
  Title := 'Menu'
end;
begin
  {$R-,I-}
  ClrScr;
  Show(Title, s)
end.
