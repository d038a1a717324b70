program p;
var x: integer;
begin
  x := 1 ) { the look-ahead was read before this comment }
end.
