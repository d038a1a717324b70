program lib;
const
  k = 3;
type
  t = integer;
var
  v: integer;
procedure r(a: t);
begin
  a := k
end;
procedure s;
begin
end;
begin
end.
