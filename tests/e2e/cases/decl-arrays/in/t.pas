program p;
type m = array [1..2, 'a'..'z'] of real;
     pm = packed array [1..2, 1..3] of char;
begin
end.
