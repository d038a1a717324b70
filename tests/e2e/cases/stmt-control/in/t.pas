program p;
var i: integer;
procedure q(n: integer);
begin
end;
procedure z;
begin
end;
begin
  if i = 1 then q(i) else if i = 2 then z;
  while i < 10 do i := i + 1;
  repeat i := i - 1 until i = 0;
  for i := 1 to 3 do begin q(i); z end;
  for i := 3 downto 1 do;
  case i of
    1: z;
    2, 4..6: ;
  else
    q(0); q(9)
  end;
  case i of
    7: z;
    otherwise q(i)
  end;
  writeln(i: 3, i / 2: 6: 1, 'done')
end.
