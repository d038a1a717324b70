program usescrt;
{ Uses every name of Turbo Pascal's Crt. }
uses Crt;
var
  f: text;
  c: char;
  i, colour, mode: integer;
  b: Boolean;
begin
  AssignCrt(f);
  rewrite(f);
  mode := BW40 + CO40 + C40 + BW80 + CO80 + C80 + Mono + Font8x8;
  colour := Black + Blue + Green + Cyan + Red + Magenta + Brown + LightGray
    + DarkGray + LightBlue + LightGreen + LightCyan + LightRed + LightMagenta
    + Yellow + White + Blink;
  CheckBreak := true;
  CheckEOF := false;
  CheckSnow := false;
  DirectVideo := true;
  TextMode(LastMode);
  i := TextAttr + WindMin + WindMax;
  Window(1, 1, 80, 25);
  ClrScr;
  GotoXY(10, 5);
  i := WhereX + WhereY;
  ClrEol;
  InsLine;
  DelLine;
  TextColor(Yellow);
  TextBackground(Blue);
  LowVideo;
  HighVideo;
  NormVideo;
  Sound(440);
  Delay(100);
  NoSound;
  b := KeyPressed;
  c := ReadKey;
  writeln(f, mode, colour, i, b, c)
end.
