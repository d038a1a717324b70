program p;
procedure q(n: integer); forward;
procedure r;
begin
end;
(* the body of q *)
procedure q;
var m: integer;
begin
  m := n
end;
begin
end.
