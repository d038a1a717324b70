{$I-}
program p;
var x: integer;
{$I+}
procedure q;
begin
  x := 1
end;
{$I-}
begin
  q
end.
