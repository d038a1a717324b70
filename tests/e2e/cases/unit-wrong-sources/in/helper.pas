program Helper;
begin
end.
