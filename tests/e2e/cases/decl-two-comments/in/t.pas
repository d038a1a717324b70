program p;
var x: integer; { one } { two }
    y: integer; { first line
  second line }
begin
end.
