program FoldedHex;
{ Constant expressions that begin with a hexadecimal number, whose folded
  values keep them as comments that begin with "$" (a directive's mark),
  and a comment that begins with "+" (a special comment's). }
const
  Mask = $FF shl 4;
  Low = $0F and 7;
type
  Small = 0..$F shl 2;
var
  b: Small;
  r: record
    f: 0..$3 shl 1;
  end;
begin
  b := Mask shr 8;
  r.f := 6; {++ the highest }
  case b of
    $F shl 2: writeln('top');
    $1 shl 1..$F shl 1: writeln('middle')
  else
    writeln('low')
  end;
  writeln(Mask, ' ', Low, ' ', b, ' ', r.f)
end.
