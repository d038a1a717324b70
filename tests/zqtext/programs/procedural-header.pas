program Integrate;
(* The trapezoid rule over a function passed as a parameter. *)
type
  Fn = function(x: real): real;

function Square(x: real): real;
begin
  Square := x * x
end;

function Trapezoid(f: Fn; a, b: real; n: integer): real;
var
  h, s: real;
  i: integer;
begin
  h := (b - a) / n;
  s := (f(a) + f(b)) / 2;
  for i := 1 to n - 1 do
    s := s + f(a + i * h);
  Trapezoid := s * h
end;

begin
  writeln(Trapezoid(Square, 0.0, 1.0, 100):0:4)
end.
