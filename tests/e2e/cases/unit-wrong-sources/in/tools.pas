unit Tools;
interface
procedure Fill;
procedure Spin;
implementation
procedure Fill;
begin
end;
end.
