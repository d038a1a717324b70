unit A;
interface
const Which = 1;
const Shared = 10;
procedure Show;
implementation
const Hidden = 5;
procedure Show;
begin
  writeln(Shared)
end;
end.
