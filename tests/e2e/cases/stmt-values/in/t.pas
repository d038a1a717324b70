program p;
type r = record v: real; next: ^r end;
var m: array [1..2, 1..3] of integer;
  x: real; h: ^r; i: integer; b: boolean;
begin
  h := nil;
  x := 1.5e3;
  b := i in [];
  x := h^.v + h@.next^.v;
  m[i, 2] := m[i][2];
  {+Procedure Name}(i) {+Comment} i := 0;
  case i of
    1: i := 2 {+Case-Instance}
    2: i := 3
    {+Class Case-Instance}{+Revealed more} 3: i := 4 {+Hide end}
  end
end.
