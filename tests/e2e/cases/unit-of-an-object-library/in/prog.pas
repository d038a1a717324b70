program shapes;
uses Crt, Objects;
begin
end.
