program p;
procedure c(var a: array [lo..hi: integer] of integer);
begin
end;
begin
end.
