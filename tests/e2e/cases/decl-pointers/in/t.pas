program p;
type t = integer;
     a = record pb: ^b end;
     b = record pa: ^a end;
procedure q;
type pt = ^t;
     t = record next: pt end;
     pi = ^integer;
     c = record pd: ^d end;
     d = record pc: ^c end;
begin
end;
begin
end.
