unit Kit;
interface
const C = 1;
type T = integer;
var V: T;
function F: integer;
procedure G;
implementation
function F: integer;
begin
  F := C
end;
procedure G;
begin
  V := F
end;
end.
