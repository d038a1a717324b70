program fields;
{ Fields that their records do not declare. }
type
  Point = record
    x, y: integer
  end;
var
  p: Point;
  z: integer;
  pair: record
    a, b: integer
  end;
  points: array[1..2] of packed record
    u, v: integer
  end;

procedure Shift(var q: Point);
begin
  q.x := q.x + 1;
  q.z := 0
end;

begin
  p.x := 1;
  p.z := 2;
  pair.c := 3;
  points[1].x := pair.a;
  Shift(p)
end.
