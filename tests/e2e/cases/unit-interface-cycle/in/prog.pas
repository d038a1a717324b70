program p;
uses Alpha;
begin
end.
