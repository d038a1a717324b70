program every;
{ Every System name of Turbo Pascal 4 to 7 that portel declares or
  rewrites: no name is left undeclared. }
type
  Colour = (Red, Green, Blue);
var
  s: ShortInt; b: Byte;
  w: Word;
  l: LongInt;
  r1: Single; r2: Double; r3: Extended; r4: Comp;
  k: Colour;
  seen: set of Colour;
  buffer: array [1..128] of char;
begin
  SetTextBuf(output, buffer, 128);
  s := Low(s); b := High(b); w := 1; l := 2;
  Inc(w); Dec(l, 2); Inc(k); Dec(k);
  seen := []; Include(seen, Blue); Exclude(seen, Red);
  r1 := 1; r2 := r1; r3 := r2; r4 := 3;
  while true do begin
    Inc(s);
    if s < 0 then Continue;
    Break
  end;
  if l <> 0 then RunError(1);
  writeln(s, b, w, l, r1:0:0, r2:0:0, r3:0:0, r4:0:0, ord(k), Blue in seen)
end.
