program prog;
var v: rec;
begin
end.
