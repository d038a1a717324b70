program p;
uses Crt,
  ScreenKit;
begin
  Title('x');
  Line;
  ScreenKit.Title('y')
end.
