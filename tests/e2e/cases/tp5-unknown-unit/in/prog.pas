program p;
uses Crt, MyTools;
begin
end.
