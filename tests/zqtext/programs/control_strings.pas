program control_strings;
{ Literals of pieces: quoted strings, #n codes and ^X control characters
  written with nothing between them are one literal. }
var t: string[20];
begin
  t := 'a'#9'b';
  writeln(length(t), ord(t[2]));
  t := #13#10;
  writeln(length(t));
  t := 'Beep'^G;
  writeln(length(t), ord(t[5]));
  t := 'x'#65'y';
  writeln(t);
  writeln('it''s'#33);
  t := ^M^J;
  writeln(length(t), ord(t[2]))
end.
