program p;
var s: packed array [1..8] of char;
begin
  s := concat(s, 'ab', s)
end.
