unit Tools;
interface
procedure Fill(n: integer);
implementation
procedure Fill(n: integer);
begin
  n := n +
end;
end.
