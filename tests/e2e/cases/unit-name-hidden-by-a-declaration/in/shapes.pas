unit Shapes;
interface
var Size: integer;
implementation
end.
