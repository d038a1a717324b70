program p;
uses A, B;
const Shared = 20;
var w: integer;
begin
  w := Which;
  w := A.Which;
  w := Hidden;
  Show
end.
