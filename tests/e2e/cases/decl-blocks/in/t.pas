program p;
{+Class Declarations}{+Hide}{+Revealed the helpers}
const k = 1;
{+Hide end}
var {+Class Variable Declaration}{+Hide x}{+Revealed two}
    a: integer;
    {+Hide end}
    {+Variable Declaration}
type {+Type Declaration}
begin
end.
