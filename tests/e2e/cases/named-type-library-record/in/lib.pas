program lib;
type
  pt = record x, y: integer end;
begin
end.
