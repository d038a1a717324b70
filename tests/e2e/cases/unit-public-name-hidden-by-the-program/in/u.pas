unit U;
interface
function F: integer;
implementation
function F: integer;
begin
  F := 1
end;
end.
