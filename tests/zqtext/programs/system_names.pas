program SystemNames;
{ Turbo Pascal 4's System types, SetTextBuf and RunError, with values that }
{ stay inside 16 bits. }
var
  w: Word;
  total: LongInt;
  small: ShortInt;
  single_real: Single;
  double_real: Double;
  extended_real: Extended;
  comp_real: Comp;
  squares: array[0..4] of LongInt;
  i: Word;
  buffer: array[1..512] of char;
begin
  SetTextBuf(output, buffer, 512);
  total := 0;
  for i := 0 to 4 do
  begin
    squares[i] := i * i;
    total := total + squares[i]
  end;
  w := 30000 + 1234;
  small := -100;
  case total mod 4 of
    0: writeln('total ', total, ' divides by 4');
    1, 2, 3: writeln('total ', total, ' leaves ', total mod 4)
  end;
  single_real := 1.5;
  double_real := single_real * 2;
  extended_real := double_real / 4;
  comp_real := 12345;
  writeln(w, ' ', small, ' ', single_real:0:2, ' ', double_real:0:2, ' ', extended_real:0:3, ' ', comp_real:0:0);
  if total < 0 then
    RunError(201);
  writeln('done')
end.
