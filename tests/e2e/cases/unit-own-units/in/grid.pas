unit Grid;
interface
var Cells: integer;
implementation
begin
  Cells := 4
end.
