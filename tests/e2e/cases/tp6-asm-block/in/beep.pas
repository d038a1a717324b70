program beep;
var x: integer;
begin
  x := 1;
  asm
    mov ax, 7
  end;
  writeln(x)
end.
