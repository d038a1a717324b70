program casts;
var w: Word; l: LongInt; s: ShortInt; c: char;
begin
  c := 'A';
  w := Word(c);
  l := LongInt(w);
  s := ShortInt(-128);
  writeln(w, l, s)
end.
