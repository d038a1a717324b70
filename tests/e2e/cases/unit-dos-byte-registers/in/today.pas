program today;
{ Asks DOS for the date (service $2A) and the version (service $30) through }
{ the byte registers of Dos's Registers, writing and reading each of them. }
uses Dos;
var
  regs: Registers;
  year: integer;
begin
  regs.ah := $2A;
  regs.al := 0;
  MsDos(regs);
  year := regs.cx;
  writeln(year, '-', regs.dh, '-', regs.dl, ', day ', regs.al);
  regs.ax := $3000;
  regs.bl := 0;
  regs.bh := 0;
  regs.cl := 0;
  regs.ch := 0;
  Intr($21, regs);
  writeln('DOS ', regs.al, '.', regs.ah, ', OEM ', regs.bh, ', ', regs.bl, regs.cl, regs.ch)
end.
