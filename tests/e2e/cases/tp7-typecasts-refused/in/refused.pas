program refused;
var w: Word; l: LongInt; s: ShortInt; c: char; i: integer;
begin
  w := Word(i);
  i := Integer(w);
  i := Integer(l);
  s := ShortInt(c);
  s := ShortInt(200)
end.
