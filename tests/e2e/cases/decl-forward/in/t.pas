program p;
procedure q(n: integer); forward;
procedure r;
begin
  q(1)
end;
(* the body of q *)
procedure q;
begin
  n := n
end;
begin
end.
