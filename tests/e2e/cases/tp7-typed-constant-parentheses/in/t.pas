program Parens;
type
  Holder = record
    cells: array [0..0] of integer;
  end;
const
  W = 2;
  One: array [0..0] of integer = ((W + 1));
  Grid: array [0..1] of array [0..0] of integer = ((W * 2), (-1));
  Box: Holder = (cells: (W - 1));
  Scalar: integer = (W + 1) * 3;
  Kept: integer = (-1);
begin
end.
