program p;
var x: integer;
    a, b: integer absolute x;
    c: integer absolute $40:$17;
begin
end.
