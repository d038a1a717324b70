program p;
var i: integer;
procedure f;
begin
end;
procedure f;
begin
  i := k;
end;
begin
end.
