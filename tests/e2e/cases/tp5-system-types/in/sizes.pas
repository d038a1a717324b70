program sizes;
{ The integer and real types of Turbo Pascal 4's System unit. }
type
  Comp = integer; { the program's own Comp stands in front of the library's }
var
  count: Word;
  total: LongInt;
  delta: ShortInt;
  ratio: Double;
  whole: Comp;
  table: array[1..3] of Word;
  i: LongInt;
begin
  total := 0;
  for i := 1 to 3 do
  begin
    table[i] := i * 100;
    total := total + table[i] div 3 mod 7
  end;
  count := 3;
  delta := -5;
  whole := count;
  ratio := total / count;
  case count of
    3: writeln(total, ' ', delta, ' ', whole, ' ', ratio:0:2)
  end
end.
