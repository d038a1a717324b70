program p;
procedure q; FAR; forward;
procedure r; near; export;
begin
end;
procedure q;
begin
end;
begin
end.
