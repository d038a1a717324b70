program p;
uses U, W;
type Rec = record B: integer end;
var r1: Rec;
procedure P1;
var A: integer;
begin
  A := U.A
end;
begin
  with r1 do B := U.B;
  H
end.
