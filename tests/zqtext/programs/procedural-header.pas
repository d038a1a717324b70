program Integrate;
(* The trapezoid rule over a function passed as a parameter; the bounds'
   type is one that portel names, in the same type section. *)
type
  Fn = function(x: real): real;
const
  bounds: array [1..2] of real = (0.0, 1.0);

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
  writeln(Trapezoid(Square, bounds[1], bounds[2], 100):0:4)
end.
