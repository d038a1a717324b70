program p;
uses Crt,
  Tools;
begin
end.
