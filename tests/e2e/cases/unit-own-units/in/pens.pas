unit Pens;
{ Size is its own: the program's Size is another }
interface
uses Grid;
const Width = 2;
procedure Stroke;
implementation
var Size: integer;
procedure Stroke;
begin
  Size := Cells
end;
begin
  Size := Width
end.
