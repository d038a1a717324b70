{$N+,E+}
{$M 16384,0,655360}
program Switches;
{ Turbo Pascal's switches: each takes effect where it stands. }
{$F+}
type
  Fn = function(x: real): real;
var
  a: array [1..3] of integer;
  i, k, calls: integer;

function Square(x: real): real;
begin
  Square := x * x
end;

function Sum(f: Fn; low, high: real): real;
begin
  Sum := f(low) + f(high)
end;

function T(n: integer): boolean;
begin
  calls := calls + 1;
  write('T', n, ' ');
  T := n > 0
end;

begin
  calls := 0;
  {$B+}
  if T(1) or T(2) then
    writeln('complete: ', calls);
  {$B-}
  if T(3) or T(4) then
    writeln('short: ', calls);
  writeln(Sum(Square, 1.0, 2.0):0:2);
  i := 4;
  {$R-}
  k := a[i];
  {$R+}
  writeln('an unchecked index');
  k := a[i];
  writeln('not reached: ', k)
end.
