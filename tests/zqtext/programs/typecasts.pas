program Typecasts;
{ Every typecast that portel rewrites into standard Pascal: each line prints
  what Turbo Pascal's typecast gives. }
type
  Colour = (Red, Green, Blue);
  Small = 0..9;
  Shade = Green..Blue;
  Letters = array[1..3] of char;
  TCell = record
    kind: Colour;
    count: Small
  end;
const
  Nine = 9;
  Favourite = Blue;
var
  c: char;
  n: integer;
  b: Byte;
  w: Word;
  l: LongInt;
  s: ShortInt;
  k: Small;
  col: Colour;
  sh: Shade;
  flag: boolean;
  bit: 0..1;
  three: Letters;
  cell: TCell;
  line: string[10];
function Next(x: Small): Small;
begin
  if x < 9 then Next := x + 1 else Next := 0
end;
begin
  c := 'A'; n := -300; b := 200; w := 30000; l := 20000; s := -5;
  k := 7; col := Green; sh := Blue; flag := true; bit := 1;
  three[1] := 'x'; three[2] := 'y'; three[3] := 'z';
  cell.kind := Blue; cell.count := 3; line := 'hello';
  { a character, an enumeration or a Boolean as an integer: its ordinal }
  writeln(Integer('A'), ' ', Integer(c), ' ', Byte(c), ' ', Word(c), ' ', LongInt(c));
  writeln(Integer(col), ' ', Byte(Favourite), ' ', Word(sh), ' ', Integer(cell.kind), ' ', ShortInt(col));
  writeln(Integer(flag), ' ', Byte(false), ' ', Word(flag and (n < 0)), ' ', Integer(three[2]), ' ', Byte(line[1]));
  writeln(Small(col), ' ', Integer(Pred(c)), ' ', Integer(c) * 2, ' ', 10 - Integer(flag));
  { an integer within the type's range: the value }
  writeln(Integer(n), ' ', LongInt(n), ' ', Word(b), ' ', Integer(b), ' ', Byte(k), ' ', Byte(Nine));
  writeln(Integer(s), ' ', LongInt(w), ' ', Word(w), ' ', Byte(n and 255), ' ', Byte(n mod 10 + 10));
  writeln(Integer(n + 1) * 2, ' ', -Integer(-5), ' ', 3 - Integer(-n), ' ', Small(Next(k)), ' ', Byte(Ord(c)));
  writeln(Word(n div 1000 + 100), ' ', Byte(b shr 1), ' ', ShortInt(-128), ' ', Byte(cell.count), ' ', Byte(Lo(n)), ' ', Byte(Hi(w)));
  { an integer within 0..255 as a character: chr }
  writeln(Char(66), Char(b), Char(k + 48), Char(n and 127), Char(Byte(c) and 63 + 64), Char(Succ(c)), Char(Random(1) + 65));
  { a character as a character, an ordinal as a character }
  writeln(Char(c), Char(Green), Char(flag), Char(line[2]));
  { a Boolean from a Boolean, and from 0 or 1 }
  writeln(Boolean(flag), ' ', Boolean(0), ' ', Boolean(1), ' ', Boolean(bit), ' ', Boolean(n > 0));
  { an enumeration from a value of its own type }
  writeln(Ord(Colour(col)), ' ', Ord(Colour(sh)), ' ', Ord(Shade(Blue)), ' ', Ord(Colour(Favourite)))
end.
