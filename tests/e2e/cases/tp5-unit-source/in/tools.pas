unit Tools;
interface
procedure Fill;
implementation
procedure Fill;
begin
end;
end.
