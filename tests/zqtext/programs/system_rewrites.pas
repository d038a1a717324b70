program system_rewrites;
{ Turbo Pascal 4 to 7's System names that portel rewrites: Inc and Dec,
  Include and Exclude, High and Low, Break and Continue, const parameters
  and procedural types. The values stay inside 16 bits. }
type
  Colour = (Red, Green, Blue);
  Small = 1..10;
  Row = array [Small] of integer;
  Fn = function (x: integer): integer;
const
  Count = High(Small) + 1;
  Last = High(Colour);
var
  i, n, sum: integer;
  c: char;
  k: Colour;
  s: Small;
  r: Row;
  letters: set of char;
  name: string[20];

function Twice(x: integer): integer;
begin
  Twice := 2 * x
end;

function Apply(f: Fn; const x: integer): integer;
begin
  Apply := f(f(x))
end;

procedure Search(limit: integer; var found: integer);
label 10, 1;
var j: integer;
begin
  i := 0;
  while true do begin
    i := i + 1;
    if i = 20 then goto 10;
    for j := 1 to 5 do begin
      if j > i then Break;
      if odd(j) then Continue;
      found := found + j
    end;
    if i > limit then Break
  end;
  10: writeln(i, ' ', found)
end;

begin
  i := 5; Inc(i); Inc(i, 3); Dec(i); Dec(i, 2);
  c := 'a'; Inc(c); Inc(c, 2); Dec(c);
  k := Red; Inc(k); Dec(k); Inc(k);
  s := 1; Inc(s, 4); Dec(s);
  letters := []; Include(letters, 'x'); Include(letters, c); Exclude(letters, 'x');
  writeln(i, ' ', c, ' ', ord(k), ' ', s, ' ', 'x' in letters, ' ', c in letters);
  for i := Low(r) to High(r) do r[i] := i;
  writeln(Count, ' ', ord(Last), ' ', High(Small), ' ', Low(Row), ' ', High(name), ' ', ord(High(k)));
  writeln(High(integer), ' ', Low(integer), ' ', ord(High(char)), ' ', High(boolean));
  sum := 0;
  for n := 1 to 10 do begin
    if n = 3 then Continue;
    if n = 8 then Break;
    sum := sum + n
  end;
  writeln(sum);
  n := 0;
  repeat
    Inc(n);
    if n = 2 then Continue;
    write(n, ' ')
  until n >= 4;
  writeln;
  sum := 0;
  Search(4, sum);
  writeln(Apply(Twice, 5))
end.
