program b;
uses Broken, Other;
begin
end.
