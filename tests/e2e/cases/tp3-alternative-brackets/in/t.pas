program p;
var a: array (.1..10.) of integer; i: integer;
begin
  a(.i.) := a(.2.);
  if i in (.1, 2.) then i := 4
end.
