program p;
type r = record case t: integer of end;
procedure never; forward;
function bad;
begin
end;
begin
end.
