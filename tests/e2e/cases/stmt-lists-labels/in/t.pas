program p;
label 10;
var x: integer;
begin
  10: x := 1;
  begin x := 2; begin end; goto 010 end;
end.
