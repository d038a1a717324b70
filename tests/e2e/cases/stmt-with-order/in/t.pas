program p;
type a = record f, g: integer end;
  b = record f: integer end;
var r1: a; r2: b; f: integer;
begin
  with r1, r2 do
  begin
    f := 0;
    g := 1
  end;
  f := 2
end.
