program p;
type t = array [1..3] of integer;
const v: t = (1, 2, 3);
begin
end.
