program p;
procedure q(n: integer); forward;
procedure r;
begin
end;
(* the body of q *)
procedure q;
const m = n;
begin
end;
begin
end.
