{ A procedural type whose parameter is named like a name that a routine's
  body leaves undeclared (x): the parameter's name is no type of the
  signature, so the type stays at the head of the declarations. }
program params;
type
  Fn = function(x: real): real;
procedure Show(f: Fn; y: real);
begin
  writeln(f(x))
end;
begin
end.
