program lib;
{ The seed library of the library fuzz target: it declares the names that
  the target's fixed program uses, in declarations of every kind. }
const
  k = 3;
  LibConst = 'library';
type
  t = integer;
  rec = record
    c: (red, green);
    n: integer
  end;
  pt = record x, y: integer end;
  LibPtr = ^pt;
  cells = array[1..4] of LibPtr;
var
  v: integer;
  table: cells;
procedure helper;
begin
end;
function LibFunc(n: integer): integer;
  function inner(m: integer): integer;
  begin
    inner := m * k
  end;
begin
  LibFunc := inner(n) + v
end;
procedure LibProc(var a: integer);
var p: LibPtr;
begin
  new(p);
  with p^ do x := a;
  table[1] := p;
  helper
end;
procedure r(a: t);
begin
  a := k;
  LibProc(a)
end;
procedure s;
begin
  r(LibFunc(1))
end;
begin
end.
