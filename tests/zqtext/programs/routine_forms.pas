program RoutineForms;
{ Routines declared far and near passed as procedural parameters, string
  constants with control characters written and measured, Assigned of
  pointers, MaxLongInt and SizeOf in constant expressions (of types whose
  size Free Pascal's TP mode shares with Turbo Pascal 7). }
type
  Fn = function(x: real): real;
  PItem = ^Item;
  Item = record
    value: integer;
    next: PItem
  end;
  Pair = record
    a, b: char;
    n: integer
  end;
const
  CrLf = #13#10;
  Esc = #27'[';
  Bell = ^G;
  Line = '--'^I'--';
  BufSize = SizeOf(Integer) * 10;         { 20 }
  PairBytes = SizeOf(Pair) + SizeOf(boolean);  { 5 }
  Words = MaxLongInt div 65536;           { 32767 }
  Bits = MaxLongInt shr 24 - MaxLongInt shr 25;  { 127 - 63 }
  Near32 = (MaxLongInt - 1) mod 1000;     { 646 }
var
  head, p: PItem;
  any: pointer;
  i, count: integer;
  buffer: array[1..BufSize] of char;

function Sq(x: real): real; far;
begin
  Sq := x * x
end;

function Half(x: real): real; FAR;
begin
  Half := x / 2
end;

procedure Show(f: Fn; x: real); near;
begin
  write(f(x):0:2, CrLf)
end;

procedure Later; near; forward;

procedure Sooner;
begin
  Later
end;

procedure Later;
begin
  writeln('later')
end;

begin
  write(Esc, '0m', Line, CrLf);
  writeln(Length(CrLf), ' ', Length(Esc), ' ', ord(Bell), ' ', Length(Line), ' ', ord(Esc[2]));
  Show(Sq, 3);
  Show(Half, 5);
  Sooner;
  writeln(Words, ' ', Bits, ' ', Near32);
  for i := 1 to BufSize do buffer[i] := chr(ord('a') + i - 1);
  writeln(buffer[BufSize], ' ', PairBytes);
  head := nil;
  any := nil;
  writeln(Assigned(head), ' ', Assigned(any));
  for i := 1 to 3 do
  begin
    new(p);
    p^.value := i;
    p^.next := head;
    head := p
  end;
  any := head;
  count := 0;
  p := head;
  while Assigned(p) do
  begin
    count := count + p^.value;
    if not Assigned(p^.next) then writeln('last ', p^.value);
    p := p^.next
  end;
  writeln(count, ' ', Assigned(any) and (count = 6))
end.
