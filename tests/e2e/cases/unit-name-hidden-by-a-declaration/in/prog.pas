program s;
uses Shapes;
procedure Show;
{ a record named like the unit: Shapes.Size is its field here }
var Shapes: record Size: integer end;
begin
  Shapes.Size := 1
end;
begin
  Shapes.Size := 2
end.
