program Sieve(output);
{ The sieve of Eratosthenes: prints the primes below 200. }
const
  Limit = 200;
var
  composite: array [2..Limit] of boolean;
  i, j, count: integer;
begin
  for i := 2 to Limit do
    composite[i] := false;
  count := 0;
  for i := 2 to Limit do
    if not composite[i] then
    begin
      count := count + 1;
      write(i: 5);
      if count mod 10 = 0 then writeln;
      j := i * i;
      while j <= Limit do
      begin
        composite[j] := true;
        j := j + i
      end
    end;
  writeln;
  writeln(count, ' primes below ', Limit)
end.
