program p;
var m: array [1..9] of integer; i, j, k: integer;
begin
  k := m[i:j];
  k := ^k;
  k := ^ij
end.
