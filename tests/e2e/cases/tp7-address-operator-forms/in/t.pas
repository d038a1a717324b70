program p;
type Proc = procedure;
var A: array[1..3] of integer; z: pointer; y: Proc;
begin
  @y := z;
  z := @A[2]
end.
