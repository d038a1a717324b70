program Blocks;
{ Blocks of statements and of arms as the editor writes them, which a
  compiler reads as comments around the statements and arms they hold. }
var
  i, a: integer;
begin
  a := 0;
  {+Class Statement}{+Hide}{+Revealed two steps}
    a := a + 1;
    a := a + 2
  {+Hide end};
  for i := 1 to 3 do
    case i of
      1: a := a + 10;
      {+Class Case-Instance}{+Hide hidden}{+Revealed the middle}
        2: a := a + 20
      {+Hide end};
      3: a := a + 30
    end;
  writeln(a)
end.
