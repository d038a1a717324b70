program p;
type rec = record x, y: integer end;
const r: rec = (x: 1; zz: 2);
begin end.
