unit Geom;
{ Points, rectangles and their arithmetic, for the Shapes program }

interface

type
  TPoint = record
    X, Y: Integer;
  end;
  TRect = record
    TopLeft, BottomRight: TPoint;
  end;
  TShapeKind = (skPoint, skLine, skBox);

const
  Origin: TPoint = (X: 0; Y: 0);
  KindNames: array [TShapeKind] of string[5] = ('point', 'line', 'box');

procedure MakeRect(X1, Y1, X2, Y2: Integer; var R: TRect);
function Area(const R: TRect): Integer;
function Contains(const R: TRect; const P: TPoint): Boolean;
function KindOf(const R: TRect): TShapeKind;

implementation

function Min(A, B: Integer): Integer;
begin
  if A < B then Min := A else Min := B;
end;

function Max(A, B: Integer): Integer;
begin
  if A > B then Max := A else Max := B;
end;

procedure MakeRect(X1, Y1, X2, Y2: Integer; var R: TRect);
begin
  R.TopLeft.X := Min(X1, X2);
  R.TopLeft.Y := Min(Y1, Y2);
  R.BottomRight.X := Max(X1, X2);
  R.BottomRight.Y := Max(Y1, Y2);
end;

function Area(const R: TRect): Integer;
begin
  with R do
    Area := (BottomRight.X - TopLeft.X) * (BottomRight.Y - TopLeft.Y);
end;

function Contains(const R: TRect; const P: TPoint): Boolean;
begin
  Contains := (P.X >= R.TopLeft.X) and (P.X <= R.BottomRight.X) and
              (P.Y >= R.TopLeft.Y) and (P.Y <= R.BottomRight.Y);
end;

function KindOf(const R: TRect): TShapeKind;
begin
  if (R.TopLeft.X = R.BottomRight.X) and (R.TopLeft.Y = R.BottomRight.Y) then KindOf := skPoint
  else if (R.TopLeft.X = R.BottomRight.X) or (R.TopLeft.Y = R.BottomRight.Y) then KindOf := skLine
  else KindOf := skBox;
end;

end.
