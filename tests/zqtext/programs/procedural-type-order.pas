{ Procedural types whose parameter lists use undeclared names (misspelt):
  each name enters its scope's table where the type is declared, after the
  constants before it; a type that uses none may stand anywhere. }
program order;
const c = 1;
type Fn = function(x: intuger): integer;
  Plain = procedure(n: integer);
var v: integer;
procedure q(f: Fn; p: Plain);
begin
end;
procedure outer;
  const k = 2;
  type G = procedure(var a: strng; b: chaar);
  var w: integer;
  procedure inner(h: G);
  begin
  end;
begin
end;
begin
end.
