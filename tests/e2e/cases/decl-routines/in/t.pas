program p;
function f(x: integer): integer; forward;
procedure g(function h(a: integer): integer; procedure k);
begin
end;
function f;
begin
end;
begin
end.
