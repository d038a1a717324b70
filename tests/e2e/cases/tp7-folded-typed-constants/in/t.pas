program Folded;
{ Constant expressions as Turbo Pascal 7 folds them }
type
  Pair = record
    a, b: integer;
  end;
const
  W = 300;
  Area = W * W div 100;
  Back = -(W mod 7);
  Half = (-W) div 2;
  Deg = Pi / 180;
  Rate = 2.5;
  Twice = Rate * 2;
  Root = sqrt(2);
  Whole = trunc(Rate * 10) + round(-3.7);
  Hello = 'Hel' + 'lo' + chr(33);
  PageSize: integer = 80 * 25 * 2;
  Limits: array [1..2] of integer = (W * 200 div 300, -(W div 3));
  Corner: Pair = (a: W div 3; b: (-W) mod 7);
  Angle: real = Deg * 90;
begin
  writeln(Area, ' ', Back, ' ', Half, ' ', Whole, ' ', PageSize);
  writeln(Deg:0:10, ' ', Twice:0:2, ' ', Root:0:10, ' ', Angle:0:6);
  writeln(Hello, ' ', Limits[1], ' ', Limits[2], ' ', Corner.a, ' ', Corner.b)
end.
