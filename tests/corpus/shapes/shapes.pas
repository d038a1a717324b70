program Shapes;
{ A table of rectangles built with the Geom unit: areas, kinds, and which
  contain the origin }
uses Geom;

const
  Count = 4;
  Corners: array [1..Count, 1..4] of Integer =
    ((0, 0, 4, 3), (-2, -2, 2, 2), (5, 1, 5, 9), (3, 3, 3, 3));

var
  Rects: array [1..Count] of TRect;
  I, Total: Integer;
  Seen: set of TShapeKind;
  K: TShapeKind;

procedure Report(N: Integer);
  function Mark(B: Boolean): Char;
  begin
    if B then Mark := 'y' else Mark := 'n';
  end;
begin
  Write(N:2, ' ', KindNames[KindOf(Rects[N])]:6, Area(Rects[N]):5);
  WriteLn('  origin inside: ', Mark(Contains(Rects[N], Origin)));
end;

begin
  Total := 0;
  Seen := [];
  for I := 1 to Count do
  begin
    MakeRect(Corners[I, 1], Corners[I, 2], Corners[I, 3], Corners[I, 4], Rects[I]);
    Report(I);
    Total := Total + Area(Rects[I]);
    Seen := Seen + [KindOf(Rects[I])];
  end;
  WriteLn('Total area ', Total);
  for K := skPoint to skBox do
    if K in Seen then WriteLn('has a ', KindNames[K]);
end.
