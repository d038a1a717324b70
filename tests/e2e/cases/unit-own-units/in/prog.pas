program Shapes;
uses Pens;
var Size: integer;
begin
  Stroke;
  Size := Pens.Width
end.
