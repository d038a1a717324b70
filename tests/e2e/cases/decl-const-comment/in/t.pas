program p;
const c = 10; { ten }
begin
end.
