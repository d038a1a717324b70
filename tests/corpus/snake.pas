program Snake;
{ A snake that steers itself round a walled field, drawn with Crt }
uses Crt;

const
  Width = 20;
  Height = 8;
  MaxLen = 40;
  Steps = 60;

type
  TDir = (North, East, South, West);
  TCell = record
    X, Y: Byte;
  end;
  TBody = array [1..MaxLen] of TCell;

const
  DX: array [TDir] of Integer = (0, 1, 0, -1);
  DY: array [TDir] of Integer = (-1, 0, 1, 0);
  Glyph: array [Boolean] of Char = ('.', '#');

var
  Body: TBody;
  Len, Step, Eaten: Integer;
  Dir: TDir;
  Food: TCell;
  Field: array [1..Height, 1..Width] of Boolean;

procedure PlaceFood;
begin
  repeat
    Food.X := Random(Width - 2) + 2;
    Food.Y := Random(Height - 2) + 2;
  until not Field[Food.Y, Food.X];
end;

function Blocked(D: TDir): Boolean;
var
  NX, NY: Integer;
begin
  NX := Body[1].X + DX[D];
  NY := Body[1].Y + DY[D];
  Blocked := (NX < 2) or (NX > Width - 1) or (NY < 2) or (NY > Height - 1) or Field[NY, NX];
end;

procedure Turn;
var
  Tries: Integer;
begin
  Tries := 0;
  while Blocked(Dir) and (Tries < 4) do
  begin
    if Dir = West then Dir := North else Dir := Succ(Dir);
    Inc(Tries);
  end;
end;

procedure Move;
var
  I: Integer;
  Grow: Boolean;
begin
  Grow := (Body[1].X + DX[Dir] = Food.X) and (Body[1].Y + DY[Dir] = Food.Y);
  if Grow and (Len < MaxLen) then Inc(Len)
  else Field[Body[Len].Y, Body[Len].X] := False;
  for I := Len downto 2 do Body[I] := Body[I - 1];
  with Body[1] do
  begin
    X := X + DX[Dir];
    Y := Y + DY[Dir];
    Field[Y, X] := True;
  end;
  if Grow then
  begin
    Inc(Eaten);
    PlaceFood;
  end;
end;

procedure Draw;
var
  R, C: Integer;
  Line: string[Width];
begin
  ClrScr;
  TextColor(Yellow);
  TextBackground(Blue);
  for R := 1 to Height do
  begin
    GotoXY(1, R);
    Line := '';
    for C := 1 to Width do
      if (R = Food.Y) and (C = Food.X) then Line := Line + '*'
      else if (R = 1) or (R = Height) or (C = 1) or (C = Width) then Line := Line + '+'
      else Line := Line + Glyph[Field[R, C]];
    WriteLn(Line);
  end;
end;

begin
  RandSeed := 7;
  FillChar(Field, SizeOf(Field), 0);
  Len := 3;
  for Step := 1 to Len do
  begin
    Body[Step].X := 6 - Step;
    Body[Step].Y := 4;
    Field[4, 6 - Step] := True;
  end;
  Dir := East;
  Eaten := 0;
  PlaceFood;
  for Step := 1 to Steps do
  begin
    Turn;
    if Blocked(Dir) then Break;
    Move;
  end;
  Draw;
  NormVideo;
  GotoXY(1, Height + 2);
  WriteLn('Length ', Len, ', eaten ', Eaten, ', steps ', Step);
end.
