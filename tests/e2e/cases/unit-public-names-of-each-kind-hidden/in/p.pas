program p;
{ Each name of Kit's interface is declared here too, of another kind.
  The program reaches Kit's constant, type and variable as Kit.C, Kit.T
  and Kit.V, and Kit's function F only through G. }
uses Kit;
const T = 2;
var C: char;
  V: Kit.T;
procedure F;
begin
  C := 'a'
end;
begin
  V := Kit.C + Kit.V + T;
  F;
  G
end.
