program Sets;
type
  Colour = (Red, Green, Blue, Grey);
const
  First = 'a';
  Digits = ['0'..'9'];
  Letters = [First..'z', 'A'..chr(ord('Z'))];
  Signs = ['+', '-'];
  Warm = [Red, Grey];
  Small = [1, 3..5, 2 * 4];
var
  c: char;
  k: Colour;
begin
  for c := '0' to 'z' do
    if c in Digits + Letters then write(c);
  for k := Red to Grey do
    if k in Warm then write(ord(k));
  writeln(' ', 5 in Small - [3], ' ', '+' in Signs * Digits)
end.
