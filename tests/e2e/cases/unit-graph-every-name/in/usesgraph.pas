program usesgraph;
{ Uses every name of Turbo Pascal's Graph; its Word and ShortInt are }
{ integer, as in the unit. }
uses Graph;
var
  driver, mode, i, lo_mode, hi_mode, xasp, yasp: integer;
  s: string[80];
  p: Pointer;
  clip: Boolean;
  palette: PaletteType;
  lines: LineSettingsType;
  texts: TextSettingsType;
  fills: FillSettingsType;
  pattern: FillPatternType;
  points: array[1..3] of PointType;
  view: ViewPortType;
  arcs: ArcCoordsType;
  image: array[1..100] of integer;
begin
  i := grOk + grNoInitGraph + grNotDetected + grFileNotFound + grInvalidDriver
    + grNoLoadMem + grNoScanMem + grNoFloodMem + grFontNotFound + grNoFontMem
    + grInvalidMode + grError + grIOerror + grInvalidFont + grInvalidFontNum
    + grInvalidDeviceNum + grInvalidVersion;
  i := CurrentDriver + Detect + CGA + MCGA + EGA + EGA64 + EGAMono + IBM8514
    + HercMono + ATT400 + VGA + PC3270;
  i := CGAC0 + CGAC1 + CGAC2 + CGAC3 + CGAHi + MCGAC0 + MCGAC1 + MCGAC2
    + MCGAC3 + MCGAMed + MCGAHi + EGALo + EGAHi + EGA64Lo + EGA64Hi
    + EGAMonoHi + HercMonoHi + ATT400C0 + ATT400C1 + ATT400C2 + ATT400C3
    + ATT400Med + ATT400Hi + VGALo + VGAMed + VGAHi + PC3270Hi + IBM8514Lo
    + IBM8514Hi;
  i := Black + Blue + Green + Cyan + Red + Magenta + Brown + LightGray
    + DarkGray + LightBlue + LightGreen + LightCyan + LightRed + LightMagenta
    + Yellow + White;
  i := EGABlack + EGABlue + EGAGreen + EGACyan + EGARed + EGAMagenta
    + EGABrown + EGALightgray + EGADarkgray + EGALightblue + EGALightgreen
    + EGALightcyan + EGALightred + EGALightmagenta + EGAYellow + EGAWhite;
  i := SolidLn + DottedLn + CenterLn + DashedLn + UserBitLn + NormWidth
    + ThickWidth;
  i := NormalPut + CopyPut + XORPut + OrPut + AndPut + NotPut;
  i := DefaultFont + TriplexFont + SmallFont + SansSerifFont + GothicFont
    + HorizDir + VertDir + UserCharSize + LeftText + CenterText + RightText
    + BottomText + TopText;
  i := EmptyFill + SolidFill + LineFill + LtSlashFill + SlashFill
    + BkSlashFill + LtBkSlashFill + HatchFill + XHatchFill + InterleaveFill
    + WideDotFill + CloseDotFill + UserFill + MaxColors;
  clip := ClipOn or ClipOff;
  p := GraphGetMemPtr;
  p := GraphFreeMemPtr;
  i := RegisterBGIdriver(p) + RegisterBGIfont(p);
  i := InstallUserDriver('CGA', nil) + InstallUserFont('LITT');
  SetGraphBufSize(4096);
  DetectGraph(driver, mode);
  driver := Detect;
  InitGraph(driver, mode, '');
  if GraphResult <> grOk then
    writeln(GraphErrorMsg(i));
  s := GetDriverName;
  s := GetModeName(GetGraphMode);
  GetModeRange(driver, lo_mode, hi_mode);
  SetGraphMode(GetMaxMode);
  GraphDefaults;
  ClearDevice;
  SetViewPort(10, 10, GetMaxX - 10, GetMaxY - 10, ClipOn);
  GetViewSettings(view);
  ClearViewPort;
  SetVisualPage(0);
  SetActivePage(0);
  SetColor(GetMaxColor);
  SetBkColor(Blue);
  i := GetColor + GetBkColor + GetPaletteSize;
  GetPalette(palette);
  GetDefaultPalette(palette);
  SetPalette(0, Black);
  SetAllPalette(palette);
  SetRGBPalette(1, 63, 0, 0);
  GetAspectRatio(xasp, yasp);
  SetAspectRatio(xasp, yasp);
  PutPixel(5, 5, GetPixel(6, 6));
  SetWriteMode(XORPut);
  SetLineStyle(UserBitLn, 255, ThickWidth);
  GetLineSettings(lines);
  MoveTo(0, 0);
  MoveRel(10, 10);
  LineTo(GetX + 20, GetY);
  LineRel(0, 20);
  Line(0, 0, 100, 50);
  Rectangle(20, 20, 60, 40);
  points[1].X := 0;
  points[1].Y := 0;
  points[2] := points[1];
  points[3] := points[1];
  DrawPoly(3, points);
  FillPoly(3, points);
  SetFillStyle(HatchFill, 1);
  SetFillPattern(pattern, 1);
  GetFillSettings(fills);
  GetFillPattern(pattern);
  Bar(70, 20, 90, 40);
  Bar3D(100, 20, 120, 40, 5, true);
  FloodFill(30, 30, GetMaxColor);
  Circle(160, 100, 40);
  Arc(160, 100, 0, 90, 30);
  Ellipse(160, 100, 90, 180, 50, 20);
  GetArcCoords(arcs);
  FillEllipse(200, 100, 20, 10);
  Sector(200, 150, 0, 45, 20, 10);
  PieSlice(250, 150, 45, 90, 20);
  i := ImageSize(0, 0, 15, 15);
  GetImage(0, 0, 15, 15, image);
  PutImage(20, 20, image, NormalPut);
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetUserCharSize(1, 1, 1, 1);
  SetTextJustify(CenterText, TopText);
  GetTextSettings(texts);
  OutTextXY(160, 180, 'Graph');
  OutText('!');
  i := TextWidth('Graph') + TextHeight('Graph');
  RestoreCrtMode;
  CloseGraph;
  writeln(s, i, arcs.X, lines.Pattern, texts.Font, fills.Color, view.Clip)
end.
