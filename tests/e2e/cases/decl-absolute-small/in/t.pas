program p;
var x: integer;
    a, b: integer absolute x;
begin
end.
