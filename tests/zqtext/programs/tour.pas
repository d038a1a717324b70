program Tour(output);
{ A little of every construct, each printing what it computes, so that a
  compiler can show that a program and its text do the same. }
label 10, 20;
const
  Size = 5;
  Greeting = 'hello';
  Bell = ^G;
  Letter = #65;
  Primes: array [1..Size] of integer = (2, 3, 5, 7, 11);
  Origin: record x, y: integer end = (x: 0; y: 0);
  Vowels: set of char = ['a', 'e', 'i', 'o', 'u'];
type
  Colour = (red, green, blue);
  Small = 1..10;
  Grid = array [1..3, 1..3] of integer;
  Link = ^Cell;
  Cell = record
    value: integer;
    next: Link
  end;
  Shape = record
    name: string[10];
    case kind: Colour of
      red: (radius: integer);
      green, blue: (width, height: integer)
  end;
var
  i, j, total: integer;
  c: Colour;
  g: Grid;
  s: string[40];
  head, p: Link;
  sh: Shape;
  ch: char;
  x: real;
  tiny: Small;
  flags: set of Colour;

function Fact(n: integer): integer; forward;

procedure Show(const_text: integer; var count: integer);
{ Prints a number and counts it. }
  procedure Line;
  begin
    writeln
  end;
begin
  write(const_text:4);
  count := count + 1;
  if count mod 5 = 0 then Line
end;

function Fact;
begin
  if n <= 1 then Fact := 1 else Fact := n * Fact(n - 1)
end;

begin
  total := 0;
  for i := 1 to Size do Show(Primes[i], total);
  writeln('shown: ', total);
  { nested loops over a grid }
  for i := 1 to 3 do
    for j := 3 downto 1 do
      g[i, j] := i * 10 + j;
  writeln(g[2][3], ' ', g[3, 1]);
  c := green;
  case c of
    red: writeln('red');
    green, blue: begin
      writeln('green or blue');
      writeln(ord(c))
    end;
  else
    writeln('none')
  end;
  for i := 1 to 12 do
    case i of
      1..3: write('a');
      4, 6: write('b');
      otherwise write('c')
    end;
  writeln;
  i := 0;
  repeat
    i := i + 2 { step }
  until i > 7;
  writeln(i);
  while i > 0 do begin
    i := i - 3;
    if i < 0 then i := 0
  end;
  writeln(Fact(6), ' ', 7 div 2, ' ', 7 mod 2, ' ', 5 shl 2, ' ', 40 shr 3, ' ', 6 xor 3);
  writeln(-2 * 3 + 4, ' ', (1 + 2) * 3, ' ', 10 - (4 - 3), ' ', not (1 > 2));
  if (1 < 2) and not (3 < 2) or false then writeln('logic') else writeln('wrong');
  if i = 0 then
    if total > 100 then writeln('big') else writeln('small')
  else
    writeln('never');
  s := concat(Greeting, ', ', 'world');
  writeln(s, ' ', length(s), ' ', copy(s, 1, 4), ' ', pos('w', s));
  s := Greeting + Letter + 'x''s';
  writeln(s, ord(Bell));
  ch := 'e';
  if ch in Vowels then writeln(ch, ' is a vowel');
  writeln(Origin.x + Origin.y);
  head := nil;
  for i := 1 to 3 do begin
    new(p);
    p^.value := i * i;
    p^.next := head;
    head := p
  end;
  p := head;
  while p <> nil do begin
    write(p^.value, ' ');
    p := p^.next
  end;
  writeln;
  with sh do begin
    name := 'box';
    kind := blue;
    width := 4;
    height := 5;
    writeln(name, ' ', width * height)
  end;
  x := 22 / 7;
  writeln(x:8:3, ' ', trunc(x), ' ', round(x * 10));
  tiny := 7;
  flags := [red, blue];
  if blue in flags then writeln('flag ', tiny);
  goto 20;
10:
  writeln('skipped');
20:
  writeln('done')
end.
