program demo;
var
  i: integer;
begin
  i := hi(1000) + wherex + xcor;
  circle(160, 100, 50, red)
end.
