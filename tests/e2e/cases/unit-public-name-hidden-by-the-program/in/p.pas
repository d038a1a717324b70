program p;
{ the program's F hides U's, which it reaches as U.F }
uses U;
var F: integer;
begin
  F := U.F
end.
