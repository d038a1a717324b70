unit Graph;
{ The Graph unit of portel, read when a program says uses Graph. }
{ portel copies into the converted program exactly the sections and routines }
{ of this unit that the program uses, with the ones that those use in turn, }
{ in a hidden block of their own; names of the implementation part are the }
{ unit's own and are renamed in the copy should the program spell them too. }
{ So keep every section small and every routine dependent only on what it }
{ needs. The bodies use only what a small-model ORVEL program has. }
{ }
{ The unit drives the CGA screen through ORVEL's graphics: GraphColorMode }
{ and Palette for the modes CGAC0 to CGAC3 (320 by 200 points, colours 0 to }
{ 3), HiRes and HiResColor for CGAHi (640 by 200, colours 0 and 1), Plot and }
{ Draw for the points and lines, GraphBackground for the background; it }
{ reads points through the BIOS (Intr 16). Detect finds CGA in mode CGAHi; }
{ another driver gives grNotDetected. The viewport, the current point, the }
{ line and fill styles, XORPut and the text justification are kept by the }
{ unit, which clips and draws point by point where Draw cannot serve. Text }
{ is written with GotoXY and write at the character cell of 8 by 8 points }
{ that holds its corner, horizontally, in ORVEL's own text colour, whatever }
{ font, direction or size was set. }
{ Declared here: every name of Turbo Pascal's Graph but the colours Black to }
{ White, which come from the Turbo Pascal library (the LARGE model builds }
{ them in). GetImage and PutImage say at run time that they cannot be }
{ carried out, and so do DrawPoly and FillPoly. Turbo Pascal's Word and }
{ ShortInt are integer here. }

interface

const
  grOk = 0; { the codes of GraphResult }
  grNoInitGraph = -1;
  grNotDetected = -2;
  grFileNotFound = -3;
  grInvalidDriver = -4;
  grNoLoadMem = -5;
  grNoScanMem = -6;
  grNoFloodMem = -7;
  grFontNotFound = -8;
  grNoFontMem = -9;
  grInvalidMode = -10;
  grError = -11;
  grIOerror = -12;
  grInvalidFont = -13;
  grInvalidFontNum = -14;
  grInvalidDeviceNum = -15;
  grInvalidVersion = -18;

const
  CurrentDriver = -128; { the drivers of InitGraph }
  Detect = 0;
  CGA = 1;
  MCGA = 2;
  EGA = 3;
  EGA64 = 4;
  EGAMono = 5;
  IBM8514 = 6;
  HercMono = 7;
  ATT400 = 8;
  VGA = 9;
  PC3270 = 10;

const
  CGAC0 = 0; { the modes of the CGA driver: 320 by 200 in palette 0 to 3 }
  CGAC1 = 1;
  CGAC2 = 2;
  CGAC3 = 3;
  CGAHi = 4; { 640 by 200 in two colours }

const
  MCGAC0 = 0; { the modes of the other drivers, which ORVEL does not drive }
  MCGAC1 = 1;
  MCGAC2 = 2;
  MCGAC3 = 3;
  MCGAMed = 4;
  MCGAHi = 5;
  EGALo = 0;
  EGAHi = 1;
  EGA64Lo = 0;
  EGA64Hi = 1;
  EGAMonoHi = 3;
  HercMonoHi = 0;
  ATT400C0 = 0;
  ATT400C1 = 1;
  ATT400C2 = 2;
  ATT400C3 = 3;
  ATT400Med = 4;
  ATT400Hi = 5;
  VGALo = 0;
  VGAMed = 1;
  VGAHi = 2;
  PC3270Hi = 0;
  IBM8514Lo = 0;
  IBM8514Hi = 1;

const
  EGABlack = 0; { the colours of the EGA palette }
  EGABlue = 1;
  EGAGreen = 2;
  EGACyan = 3;
  EGARed = 4;
  EGAMagenta = 5;
  EGABrown = 20;
  EGALightgray = 7;
  EGADarkgray = 56;
  EGALightblue = 57;
  EGALightgreen = 58;
  EGALightcyan = 59;
  EGALightred = 60;
  EGALightmagenta = 61;
  EGAYellow = 62;
  EGAWhite = 63;

const
  SolidLn = 0; { the line styles of SetLineStyle }
  DottedLn = 1;
  CenterLn = 2;
  DashedLn = 3;
  UserBitLn = 4; { the pattern given }
  NormWidth = 1; { the thicknesses }
  ThickWidth = 3;

const
  NormalPut = 0; { the write modes of SetWriteMode and PutImage }
  CopyPut = 0;
  XORPut = 1;
  OrPut = 2;
  AndPut = 3;
  NotPut = 4;

const
  DefaultFont = 0; { the fonts, directions and justifications of the text }
  TriplexFont = 1;
  SmallFont = 2;
  SansSerifFont = 3;
  GothicFont = 4;
  HorizDir = 0;
  VertDir = 1;
  UserCharSize = 0;
  LeftText = 0;
  CenterText = 1;
  RightText = 2;
  BottomText = 0;
  TopText = 2;

const
  ClipOn = true; { SetViewPort: drawing outside the viewport is left out }
  ClipOff = false;

const
  EmptyFill = 0; { the fill styles of SetFillStyle }
  SolidFill = 1;
  LineFill = 2;
  LtSlashFill = 3;
  SlashFill = 4;
  BkSlashFill = 5;
  LtBkSlashFill = 6;
  HatchFill = 7;
  XHatchFill = 8;
  InterleaveFill = 9;
  WideDotFill = 10;
  CloseDotFill = 11;
  UserFill = 12; { the pattern of SetFillPattern }
  { The unit fills with EmptyFill in the background colour, with UserFill }
  { in the pattern given, and with every other style solidly. }

const
  MaxColors = 15; { the last entry of a palette }

type
  PaletteType = record
    Size: integer;
    Colors: array[0..MaxColors] of integer
  end; { a palette: the colours of its Size entries }

type
  LineSettingsType = record
    LineStyle, Pattern, Thickness: integer
  end;

type
  TextSettingsType = record
    Font, Direction, CharSize, Horiz, Vert: integer
  end;

type
  FillSettingsType = record
    Pattern, Color: integer
  end;

type
  FillPatternType = array[1..8] of Byte; { 8 rows of 8 points, bit 7 the leftmost }

type
  PointType = record
    X, Y: integer
  end;

type
  ViewPortType = record
    x1, y1, x2, y2: integer;
    Clip: Boolean
  end;

type
  ArcCoordsType = record
    X, Y, Xstart, Ystart, Xend, Yend: integer
  end; { the centre and the ends of the last arc drawn }

var
  GraphGetMemPtr, GraphFreeMemPtr: Pointer; { Turbo Pascal's memory hooks }
  { The unit needs no memory of its own and does not call them. }

procedure InitGraph(var GraphDriver, GraphMode: integer; PathToDriver: string);
{ Switches to graphics: Detect and CGA give the CGA modes (Detect CGAHi); }
{ another driver gives grNotDetected, a mode outside CGAC0 to CGAHi }
{ grInvalidMode, in GraphResult and in GraphDriver. No driver file is read, }
{ so PathToDriver does not matter. }

function RegisterBGIdriver(Driver: Pointer): integer;
{ The unit reads no driver: gives grInvalidDriver, in GraphResult too. }

function RegisterBGIfont(Font: Pointer): integer;
{ The unit reads no font: gives grInvalidFont, in GraphResult too. }

function InstallUserDriver(DriverFileName: string; AutoDetectPtr: Pointer): integer;
{ The unit reads no driver: gives grError, in GraphResult too. }

function InstallUserFont(FontFileName: string): integer;
{ The unit reads no font: gives grError, in GraphResult too. }

procedure DetectGraph(var GraphDriver, GraphMode: integer);
{ The driver and mode that Detect chooses: CGA, CGAHi. }

procedure CloseGraph;
{ Goes back to the text mode that was on before InitGraph. }

procedure RestoreCrtMode;
{ Goes back to the text mode that was on before InitGraph; SetGraphMode }
{ returns to graphics. }

procedure SetGraphMode(Mode: integer);
{ Switches to a mode of the CGA driver, clears the screen and sets every }
{ setting to its default. }

function GetGraphMode: integer;
{ The mode of the CGA driver in use. }

function GetMaxMode: integer;
{ The highest mode of the CGA driver: CGAHi. }

procedure GetModeRange(GraphDriver: integer; var LoMode, HiMode: integer);
{ The modes of a driver: CGAC0 to CGAHi for CGA, -1 and -1 for the others, }
{ which ORVEL does not drive. }

function GetModeName(ModeNumber: integer): string;
{ The name of a mode of the CGA driver. }

function GetDriverName: string;
{ The name of the driver: CGA. }

procedure GraphDefaults;
{ Sets every setting to its default: the viewport the whole screen with }
{ clipping, the current point 0, 0, the colours, the styles, the write mode, }
{ the text settings and the aspect ratio. }

function GraphResult: integer;
{ The code of the last error, grOk when there was none; it is grOk again }
{ afterwards. }

function GraphErrorMsg(ErrorCode: integer): string;
{ The message of an error code. }

function GetMaxX: integer;
{ The rightmost point of the screen: 639 in CGAHi, else 319. }

function GetMaxY: integer;
{ The lowest point of the screen: 199. }

function GetMaxColor: integer;
{ The highest colour: 1 in CGAHi, else 3. }

function GetPaletteSize: integer;
{ The number of colours: GetMaxColor + 1. }

procedure GetDefaultPalette(var Palette: PaletteType);
{ The colours that the mode shows: the CGA palette of the mode, with black }
{ as the background. }

procedure GetPalette(var Palette: PaletteType);
{ The colours that the mode shows, with the background colour of }
{ SetBkColor. }

procedure SetPalette(ColorNum, Color: integer);
{ The CGA can change only the background, colour 0: SetPalette(0, c) is }
{ SetBkColor(c); another entry gives grError. }

procedure SetAllPalette(var Palette: PaletteType);
{ Sets the background to entry 0 of Palette; the CGA cannot change the }
{ others. }
{ Turbo Pascal takes a variable of any type; here it is a PaletteType. }

procedure SetRGBPalette(ColorNum, RedValue, GreenValue, BlueValue: integer);
{ Only VGA and IBM 8514 have it: gives grError. }

procedure SetColor(Color: integer);
{ The colour of lines, arcs and outlines from now on. }

function GetColor: integer;
{ The colour of SetColor. }

procedure SetBkColor(ColorNum: integer);
{ The background colour, with GraphBackground; CGAHi keeps black. }

function GetBkColor: integer;
{ The colour of SetBkColor. }

procedure GetAspectRatio(var Xasp, Yasp: integer);
{ How much wider than tall a point is drawn, as Xasp / Yasp: a circle is }
{ Radius * Xasp / Yasp points high. }

procedure SetAspectRatio(Xasp, Yasp: integer);
{ Sets the ratio of GetAspectRatio. }

procedure SetViewPort(x1, y1, x2, y2: integer; Clip: Boolean);
{ Makes the screen area between x1, y1 and x2, y2 the viewport: coordinates }
{ count from its top left corner, and with Clip drawing outside it is left }
{ out. The current point goes to 0, 0. A viewport off the screen gives }
{ grError. }

procedure GetViewSettings(var ViewPort: ViewPortType);
{ The viewport of SetViewPort. }

procedure ClearViewPort;
{ Clears the viewport to colour 0 and puts the current point at 0, 0. }

procedure ClearDevice;
{ Clears the screen to colour 0 and puts the current point at 0, 0. }

procedure SetVisualPage(Page: integer);
{ The CGA has one page, page 0: nothing to change. }

procedure SetActivePage(Page: integer);
{ The CGA has one page, page 0: nothing to change. }

procedure SetGraphBufSize(BufSize: integer);
{ The unit fills without a buffer: nothing to change. }

procedure PutPixel(X, Y, Pixel: integer);
{ Colours the point X, Y of the viewport. }

function GetPixel(X, Y: integer): integer;
{ The colour of the point X, Y of the viewport, asked of the BIOS }
{ (interrupt 16, service 13). }

procedure SetWriteMode(WriteMode: integer);
{ CopyPut draws lines over the screen, XORPut inverts the points of their }
{ colour. }

procedure SetLineStyle(LineStyle, Pattern, Thickness: integer);
{ The style of lines from now on: SolidLn, DottedLn, CenterLn, DashedLn, or }
{ UserBitLn with the 16 points of Pattern (bit 15 first); NormWidth or }
{ ThickWidth. Another thickness or style gives grError. }
{ The patterns of DottedLn, CenterLn and DashedLn are the unit's own. }

procedure GetLineSettings(var LineInfo: LineSettingsType);
{ The style of SetLineStyle. }

procedure MoveTo(X, Y: integer);
{ Puts the current point at X, Y. }

procedure MoveRel(Dx, Dy: integer);
{ Moves the current point by Dx, Dy. }

function GetX: integer;
{ The x of the current point in the viewport. }

function GetY: integer;
{ The y of the current point in the viewport. }

procedure Line(x1, y1, x2, y2: integer);
{ Draws a line in the colour, style and write mode set. }

procedure LineTo(X, Y: integer);
{ Draws a line from the current point to X, Y, which becomes current. }

procedure LineRel(Dx, Dy: integer);
{ Draws a line from the current point by Dx, Dy, whose end becomes }
{ current. }

procedure Rectangle(x1, y1, x2, y2: integer);
{ Draws the outline of a rectangle with Line. }

procedure DrawPoly(NumPoints: integer; var PolyPoints);
{ Cannot be carried out: reading the points from a variable of any type }
{ needs its address. Draw the sides with Line instead. }

procedure SetFillStyle(Pattern, Color: integer);
{ The style and colour of fills from now on. }

procedure SetFillPattern(Pattern: FillPatternType; Color: integer);
{ Fills from now on draw Pattern, a bit 1 in Color and a bit 0 in the }
{ background colour. }

procedure GetFillSettings(var FillInfo: FillSettingsType);
{ The style and colour of SetFillStyle or SetFillPattern. }

procedure GetFillPattern(var FillPattern: FillPatternType);
{ The pattern of SetFillPattern. }

procedure Bar(x1, y1, x2, y2: integer);
{ Fills a rectangle in the fill style, without an outline. }

procedure Bar3D(x1, y1, x2, y2, Depth: integer; Top: Boolean);
{ Fills a rectangle, draws its outline and, Depth points behind it at 45 }
{ degrees, its right side and, with Top, its top. }

procedure FillPoly(NumPoints: integer; var PolyPoints);
{ Cannot be carried out: reading the points from a variable of any type }
{ needs its address. Draw the sides with Line and fill with FloodFill }
{ instead. }

procedure FloodFill(X, Y, Border: integer);
{ Fills the area around X, Y that points of colour Border enclose, in the }
{ fill style. At most 1000 rows wait to be filled at a time; an area that }
{ needs more is left partly unfilled. }

procedure Circle(X, Y, Radius: integer);
{ Draws a circle, Radius points across and as high as the aspect ratio }
{ makes it. }

procedure Arc(X, Y, StAngle, EndAngle, Radius: integer);
{ Draws the part of a circle from StAngle to EndAngle, degrees }
{ anticlockwise from the right. }

procedure Ellipse(X, Y, StAngle, EndAngle, XRadius, YRadius: integer);
{ Draws the part of an ellipse from StAngle to EndAngle. }

procedure GetArcCoords(var ArcCoords: ArcCoordsType);
{ The centre and the ends of the last arc, circle or ellipse drawn. }

procedure FillEllipse(X, Y, XRadius, YRadius: integer);
{ Fills an ellipse in the fill style and draws its outline. }

procedure Sector(X, Y, StAngle, EndAngle, XRadius, YRadius: integer);
{ Fills the part of an ellipse from StAngle to EndAngle and draws its }
{ outline. }

procedure PieSlice(X, Y, StAngle, EndAngle, Radius: integer);
{ Fills the part of a circle from StAngle to EndAngle and draws its }
{ outline. }

function ImageSize(x1, y1, x2, y2: integer): integer;
{ The bytes that an image of the rectangle takes: 4 for its size and its }
{ rows, each of whole bytes at 2 bits a point (1 in CGAHi). }

procedure GetImage(x1, y1, x2, y2: integer; var BitMap);
{ Cannot be carried out: storing points in a variable of any type needs its }
{ address. }

procedure PutImage(X, Y: integer; var BitMap; BitBlt: integer);
{ Cannot be carried out: reading points from a variable of any type needs }
{ its address. }

procedure SetTextStyle(Font, Direction, CharSize: integer);
{ The text settings from now on. The fonts other than DefaultFont live in }
{ files that the unit does not read: they give grFontNotFound, and the }
{ default font stays. The text is written horizontally in 8 by 8 points }
{ whatever the direction and size. }

procedure SetUserCharSize(MultX, DivX, MultY, DivY: integer);
{ The text is written in 8 by 8 points: nothing to change. }

procedure SetTextJustify(Horiz, Vert: integer);
{ Where the text stands against its point: LeftText, CenterText or }
{ RightText across, TopText, CenterText or BottomText up and down. }

procedure GetTextSettings(var TextInfo: TextSettingsType);
{ The text settings of SetTextStyle and SetTextJustify. }

function TextWidth(TextString: string): integer;
{ The points across that the text takes: 8 a character. }

function TextHeight(TextString: string): integer;
{ The points that the text takes down: 8. }

procedure OutTextXY(X, Y: integer; TextString: string);
{ Writes the text at X, Y of the viewport, justified as SetTextJustify }
{ says, at the character cell that holds its top left corner. }

procedure OutText(TextString: string);
{ Writes the text at the current point, which moves past it when the text }
{ is justified left. }

implementation

type
  GraphRegisters = record
    ax, bx, cx, dx, bp, si, di, ds, es, flags: integer
  end; { the processor registers that Intr passes to and from an interrupt }

const
  ModeNow: integer = CGAHi; { the mode of the CGA driver in use }

const
  ModeBefore: integer = 3; { the text mode before InitGraph }

const
  ErrorNow: integer = grOk; { the code that GraphResult returns }

const
  ViewX1: integer = 0; { the viewport on the screen }
  ViewY1: integer = 0;
  ViewX2: integer = 639;
  ViewY2: integer = 199;
  ViewClip: Boolean = true;

const
  PointX: integer = 0; { the current point in the viewport }
  PointY: integer = 0;

const
  ColourNow: integer = 1; { of SetColor }

const
  BackgroundNow: integer = 0; { of SetBkColor }

const
  AspectX: integer = 4167; { of GetAspectRatio }
  AspectY: integer = 10000;

const
  StyleNow: integer = SolidLn; { of SetLineStyle }
  PatternNow: integer = -1; { the 16 points of the line, bit 15 first }
  ThicknessNow: integer = NormWidth;

const
  WriteModeNow: integer = CopyPut; { of SetWriteMode }

const
  FillStyleNow: integer = SolidFill; { of SetFillStyle }
  FillColourNow: integer = 1;
  FillBits: FillPatternType = (255, 255, 255, 255, 255, 255, 255, 255);

const
  FontNow: integer = DefaultFont; { of SetTextStyle and SetTextJustify }
  DirectionNow: integer = HorizDir;
  SizeNow: integer = 1;
  HorizNow: integer = LeftText;
  VertNow: integer = TopText;

var
  LastArc: ArcCoordsType; { of GetArcCoords }

procedure CallBios(number, ax, bx, cx, dx: integer; var r: GraphRegisters);
{ Calls interrupt number through Intr with ax, bx, cx and dx as given and }
{ the other registers 0; r receives the registers that it returns. }
begin
  r.ax := ax;
  r.bx := bx;
  r.cx := cx;
  r.dx := dx;
  r.bp := 0;
  r.si := 0;
  r.di := 0;
  r.ds := 0;
  r.es := 0;
  r.flags := 0;
  Intr(number, r)
end;

procedure CannotCarryOut(name, reason: string);
{ Stops the program: the routine named needs what the unit cannot reach, }
{ for the reason given. }
begin
  writeln(name, ' cannot be carried out in ORVEL: ', reason);
  Halt
end;

function GetMaxX;
begin
  if ModeNow = CGAHi then
    GetMaxX := 639
  else
    GetMaxX := 319
end;

function GetMaxY;
begin
  GetMaxY := 199
end;

function GetMaxColor;
begin
  if ModeNow = CGAHi then
    GetMaxColor := 1
  else
    GetMaxColor := 3
end;

function GetPaletteSize;
begin
  GetPaletteSize := GetMaxColor + 1
end;

procedure GraphDefaults;
begin
  ViewX1 := 0;
  ViewY1 := 0;
  ViewX2 := GetMaxX;
  ViewY2 := GetMaxY;
  ViewClip := true;
  PointX := 0;
  PointY := 0;
  ColourNow := GetMaxColor;
  SetBkColor(0);
  StyleNow := SolidLn;
  PatternNow := -1;
  ThicknessNow := NormWidth;
  WriteModeNow := CopyPut;
  FillStyleNow := SolidFill;
  FillColourNow := GetMaxColor;
  FontNow := DefaultFont;
  DirectionNow := HorizDir;
  SizeNow := 1;
  HorizNow := LeftText;
  VertNow := TopText;
  AspectY := 10000;
  if ModeNow = CGAHi then
    AspectX := 4167
  else
    AspectX := 8333
end;

procedure SwitchMode(mode: integer);
{ Switches the screen to a mode of the CGA driver and sets the defaults. }
{ ORVEL's Palette 0 to 3 shows green, red, brown; cyan, magenta, light }
{ grey; light green, light red, yellow; light cyan, light magenta, white; }
{ the CGA driver's modes CGAC0 to CGAC3 are its palettes 2, 3, 0 and 1. }
begin
  ModeNow := mode;
  if mode = CGAHi then
  begin
    HiRes;
    HiResColor(15)
  end
  else
  begin
    GraphColorMode;
    Palette((mode + 2) mod 4)
  end;
  GraphDefaults
end;

procedure InitGraph;
var
  r: GraphRegisters;
begin
  if GraphDriver = Detect then
  begin
    GraphDriver := CGA;
    GraphMode := CGAHi
  end;
  if GraphDriver <> CGA then
  begin
    ErrorNow := grNotDetected;
    GraphDriver := grNotDetected
  end
  else if (GraphMode < CGAC0) or (GraphMode > CGAHi) then
  begin
    ErrorNow := grInvalidMode;
    GraphDriver := grInvalidMode
  end
  else
  begin
    CallBios(16, 15 * 256, 0, 0, 0, r);
    ModeBefore := r.ax and 255;
    SwitchMode(GraphMode);
    ErrorNow := grOk
  end
end;

function RegisterBGIdriver;
begin
  ErrorNow := grInvalidDriver;
  RegisterBGIdriver := grInvalidDriver
end;

function RegisterBGIfont;
begin
  ErrorNow := grInvalidFont;
  RegisterBGIfont := grInvalidFont
end;

function InstallUserDriver;
begin
  ErrorNow := grError;
  InstallUserDriver := grError
end;

function InstallUserFont;
begin
  ErrorNow := grError;
  InstallUserFont := grError
end;

procedure DetectGraph;
begin
  GraphDriver := CGA;
  GraphMode := CGAHi
end;

procedure RestoreCrtMode;
{ ORVEL's TextMode takes the BIOS's text modes 0 to 3 and 7. }
begin
  if (ModeBefore < 0) or ((ModeBefore > 3) and (ModeBefore <> 7)) then
    TextMode(3)
  else
    TextMode(ModeBefore)
end;

procedure CloseGraph;
begin
  RestoreCrtMode
end;

procedure SetGraphMode;
begin
  if (Mode < CGAC0) or (Mode > CGAHi) then
    ErrorNow := grInvalidMode
  else
    SwitchMode(Mode)
end;

function GetGraphMode;
begin
  GetGraphMode := ModeNow
end;

function GetMaxMode;
begin
  GetMaxMode := CGAHi
end;

procedure GetModeRange;
begin
  if GraphDriver = CGA then
  begin
    LoMode := CGAC0;
    HiMode := CGAHi
  end
  else
  begin
    LoMode := -1;
    HiMode := -1
  end
end;

function GetModeName;
begin
  case ModeNumber of
    CGAC0: GetModeName := '320 x 200 CGA C0';
    CGAC1: GetModeName := '320 x 200 CGA C1';
    CGAC2: GetModeName := '320 x 200 CGA C2';
    CGAC3: GetModeName := '320 x 200 CGA C3';
    CGAHi: GetModeName := '640 x 200 CGA'
  else
    GetModeName := 'Invalid mode'
  end
end;

function GetDriverName;
begin
  GetDriverName := 'CGA'
end;

function GraphResult;
begin
  GraphResult := ErrorNow;
  ErrorNow := grOk
end;

function GraphErrorMsg;
begin
  case ErrorCode of
    grOk: GraphErrorMsg := 'No error';
    grNoInitGraph: GraphErrorMsg := '(BGI) graphics not installed (use InitGraph)';
    grNotDetected: GraphErrorMsg := 'Graphics hardware not detected';
    grFileNotFound: GraphErrorMsg := 'Device driver file not found';
    grInvalidDriver: GraphErrorMsg := 'Invalid device driver file';
    grNoLoadMem: GraphErrorMsg := 'Not enough memory to load driver';
    grNoScanMem: GraphErrorMsg := 'Out of memory in scan fill';
    grNoFloodMem: GraphErrorMsg := 'Out of memory in flood fill';
    grFontNotFound: GraphErrorMsg := 'Font file not found';
    grNoFontMem: GraphErrorMsg := 'Not enough memory to load font';
    grInvalidMode: GraphErrorMsg := 'Invalid graphics mode for selected driver';
    grError: GraphErrorMsg := 'Graphics error';
    grIOerror: GraphErrorMsg := 'Graphics I/O error';
    grInvalidFont: GraphErrorMsg := 'Invalid font file';
    grInvalidFontNum: GraphErrorMsg := 'Invalid font number';
    grInvalidDeviceNum: GraphErrorMsg := 'Invalid device number';
    grInvalidVersion: GraphErrorMsg := 'Invalid version number'
  else
    GraphErrorMsg := 'Graphics error'
  end
end;

procedure GetDefaultPalette;
var
  i, first: integer;
begin
  Palette.Size := GetPaletteSize;
  for i := 0 to MaxColors do
    Palette.Colors[i] := 0;
  if ModeNow = CGAHi then
    Palette.Colors[1] := 15
  else
  begin
    case ModeNow of
      CGAC0: first := 10;
      CGAC1: first := 11;
      CGAC2: first := 2;
      CGAC3: first := 3
    end;
    for i := 1 to 3 do
      Palette.Colors[i] := first + 2 * (i - 1)
  end
end;

procedure GetPalette;
begin
  GetDefaultPalette(Palette);
  Palette.Colors[0] := BackgroundNow
end;

procedure SetBkColor;
begin
  BackgroundNow := ColorNum;
  if ModeNow <> CGAHi then
    GraphBackground(ColorNum)
end;

function GetBkColor;
begin
  GetBkColor := BackgroundNow
end;

procedure SetPalette;
begin
  if ColorNum = 0 then
    SetBkColor(Color)
  else
    ErrorNow := grError
end;

procedure SetAllPalette;
begin
  SetBkColor(Palette.Colors[0])
end;

procedure SetRGBPalette;
begin
  ErrorNow := grError
end;

procedure SetColor;
begin
  ColourNow := Color
end;

function GetColor;
begin
  GetColor := ColourNow
end;

procedure GetAspectRatio;
begin
  Xasp := AspectX;
  Yasp := AspectY
end;

procedure SetAspectRatio;
begin
  AspectX := Xasp;
  AspectY := Yasp
end;

procedure SetViewPort;
begin
  if (x1 < 0) or (y1 < 0) or (x1 > x2) or (y1 > y2) or (x2 > GetMaxX) or (y2 > GetMaxY) then
    ErrorNow := grError
  else
  begin
    ViewX1 := x1;
    ViewY1 := y1;
    ViewX2 := x2;
    ViewY2 := y2;
    ViewClip := Clip;
    PointX := 0;
    PointY := 0
  end
end;

procedure GetViewSettings;
begin
  ViewPort.x1 := ViewX1;
  ViewPort.y1 := ViewY1;
  ViewPort.x2 := ViewX2;
  ViewPort.y2 := ViewY2;
  ViewPort.Clip := ViewClip
end;

procedure ClearViewPort;
var
  y: integer;
begin
  for y := ViewY1 to ViewY2 do
    Draw(ViewX1, y, ViewX2, y, 0);
  PointX := 0;
  PointY := 0
end;

procedure ClearDevice;
var
  y: integer;
begin
  for y := 0 to GetMaxY do
    Draw(0, y, GetMaxX, y, 0);
  PointX := 0;
  PointY := 0
end;

procedure SetVisualPage;
begin
end;

procedure SetActivePage;
begin
end;

procedure SetGraphBufSize;
begin
end;

function Shown(x, y: integer): Boolean;
{ Whether the point x, y of the viewport is drawn: on the screen, and inside }
{ the viewport when it clips. }
var
  sx, sy: integer;
begin
  sx := ViewX1 + x;
  sy := ViewY1 + y;
  if ViewClip and ((sx < ViewX1) or (sx > ViewX2) or (sy < ViewY1) or (sy > ViewY2)) then
    Shown := false
  else
    Shown := (sx >= 0) and (sx <= GetMaxX) and (sy >= 0) and (sy <= GetMaxY)
end;

procedure DrawPoint(x, y, colour: integer; inverting: Boolean);
{ Colours the point x, y of the viewport when it is shown; inverting, it }
{ inverts the bits of colour in the point instead (interrupt 16, service }
{ 12 with bit 7 set). }
var
  r: GraphRegisters;
begin
  if Shown(x, y) then
    if inverting then
      CallBios(16, 12 * 256 + 128 + (colour and GetMaxColor), 0, ViewX1 + x, ViewY1 + y, r)
    else
      Plot(ViewX1 + x, ViewY1 + y, colour and GetMaxColor)
end;

procedure PutPixel;
begin
  DrawPoint(X, Y, Pixel, false)
end;

function GetPixel;
var
  r: GraphRegisters;
begin
  CallBios(16, 13 * 256, 0, ViewX1 + X, ViewY1 + Y, r);
  GetPixel := r.ax and 255
end;

procedure SetWriteMode;
begin
  WriteModeNow := WriteMode
end;

procedure SetLineStyle;
begin
  if ((Thickness <> NormWidth) and (Thickness <> ThickWidth)) or (LineStyle < SolidLn) or (LineStyle > UserBitLn) then
    ErrorNow := grError
  else
  begin
    StyleNow := LineStyle;
    ThicknessNow := Thickness;
    case LineStyle of
      SolidLn: PatternNow := -1; { 1111111111111111 }
      DottedLn: PatternNow := -13108; { 1100110011001100 }
      CenterLn: PatternNow := -456; { 1111111000111000 }
      DashedLn: PatternNow := -1800; { 1111100011111000 }
      UserBitLn: PatternNow := Pattern
    end
  end
end;

procedure GetLineSettings;
begin
  LineInfo.LineStyle := StyleNow;
  LineInfo.Pattern := PatternNow;
  LineInfo.Thickness := ThicknessNow
end;

procedure MoveTo;
begin
  PointX := X;
  PointY := Y
end;

procedure MoveRel;
begin
  PointX := PointX + Dx;
  PointY := PointY + Dy
end;

function GetX;
begin
  GetX := PointX
end;

function GetY;
begin
  GetY := PointY
end;

procedure Line;
{ A solid thin line that is wholly shown is drawn with Draw; any other line }
{ point by point, the pattern repeating every 16 points, a thick line three }
{ points wide across its direction. }
var
  dx, dy, n, i, px, py, side: integer;
  inverting: Boolean;
begin
  inverting := WriteModeNow = XORPut;
  if (PatternNow = -1) and (ThicknessNow = NormWidth) and not inverting
     and Shown(x1, y1) and Shown(x2, y2) then
    Draw(ViewX1 + x1, ViewY1 + y1, ViewX1 + x2, ViewY1 + y2, ColourNow and GetMaxColor)
  else
  begin
    dx := x2 - x1;
    dy := y2 - y1;
    n := abs(dx);
    if abs(dy) > n then
      n := abs(dy);
    if n = 0 then
      n := 1;
    for i := 0 to n do
      if odd(PatternNow shr (15 - i mod 16)) then
      begin
        px := x1 + round(i / n * dx);
        py := y1 + round(i / n * dy);
        if ThicknessNow = NormWidth then
          DrawPoint(px, py, ColourNow, inverting)
        else
          for side := -1 to 1 do
            if abs(dx) >= abs(dy) then
              DrawPoint(px, py + side, ColourNow, inverting)
            else
              DrawPoint(px + side, py, ColourNow, inverting)
      end
  end
end;

procedure LineTo;
begin
  Line(PointX, PointY, X, Y);
  PointX := X;
  PointY := Y
end;

procedure LineRel;
begin
  LineTo(PointX + Dx, PointY + Dy)
end;

procedure Rectangle;
begin
  Line(x1, y1, x2, y1);
  Line(x2, y1, x2, y2);
  Line(x2, y2, x1, y2);
  Line(x1, y2, x1, y1)
end;

procedure DrawPoly;
begin
  CannotCarryOut('DrawPoly', 'reading the points from a variable of any type needs its address')
end;

procedure SetFillStyle;
begin
  FillStyleNow := Pattern;
  FillColourNow := Color
end;

procedure SetFillPattern;
begin
  FillBits := Pattern;
  FillStyleNow := UserFill;
  FillColourNow := Color
end;

procedure GetFillSettings;
begin
  FillInfo.Pattern := FillStyleNow;
  FillInfo.Color := FillColourNow
end;

procedure GetFillPattern;
begin
  FillPattern := FillBits
end;

procedure FillRow(x1, x2, y: integer);
{ Fills the points x1 to x2 of row y of the viewport in the fill style. }
var
  x, t, colour, sx, sy: integer;
begin
  if x1 > x2 then
  begin
    t := x1;
    x1 := x2;
    x2 := t
  end;
  if FillStyleNow = EmptyFill then
    colour := 0
  else
    colour := FillColourNow;
  if FillStyleNow = UserFill then
    for x := x1 to x2 do
    begin
      sx := ViewX1 + x;
      sy := ViewY1 + y;
      if odd(FillBits[(sy mod 8 + 8) mod 8 + 1] shr (7 - (sx mod 8 + 8) mod 8)) then
        DrawPoint(x, y, colour, false)
      else
        DrawPoint(x, y, 0, false)
    end
  else
  begin
    if ViewClip then
    begin
      if x1 < 0 then
        x1 := 0;
      if x2 > ViewX2 - ViewX1 then
        x2 := ViewX2 - ViewX1
    end;
    if ViewX1 + x1 < 0 then
      x1 := -ViewX1;
    if ViewX1 + x2 > GetMaxX then
      x2 := GetMaxX - ViewX1;
    if (x1 <= x2) and Shown(x1, y) then
      Draw(ViewX1 + x1, ViewY1 + y, ViewX1 + x2, ViewY1 + y, colour and GetMaxColor)
  end
end;

procedure Bar;
var
  y, t: integer;
begin
  if y1 > y2 then
  begin
    t := y1;
    y1 := y2;
    y2 := t
  end;
  for y := y1 to y2 do
    FillRow(x1, x2, y)
end;

procedure Bar3D;
begin
  Bar(x1, y1, x2, y2);
  Rectangle(x1, y1, x2, y2);
  if Depth > 0 then
  begin
    Line(x2, y2, x2 + Depth, y2 - Depth);
    Line(x2 + Depth, y2 - Depth, x2 + Depth, y1 - Depth);
    if Top then
    begin
      Line(x2, y1, x2 + Depth, y1 - Depth);
      Line(x1, y1, x1 + Depth, y1 - Depth);
      Line(x1 + Depth, y1 - Depth, x2 + Depth, y1 - Depth)
    end
  end
end;

procedure FillPoly;
begin
  CannotCarryOut('FillPoly', 'reading the points from a variable of any type needs its address')
end;

function Fillable(x, y, border: integer): Boolean;
{ Whether the point x, y of the viewport is shown and neither has the colour }
{ border nor was filled already. }
var
  c: integer;
begin
  Fillable := false;
  if Shown(x, y) then
  begin
    c := GetPixel(x, y);
    Fillable := (c <> border) and not ((FillStyleNow <> UserFill) and (c = FillColourNow and GetMaxColor))
  end
end;

procedure FloodFill;
{ Each waiting seed fills its row as far as the border on both sides; the }
{ rows above and below give new seeds. }
var
  seed_x, seed_y: array[1..1000] of integer;
  seeds, px, py, left, right, row, i: integer;
  inside: Boolean;
begin
  Border := Border and GetMaxColor;
  seeds := 1;
  seed_x[1] := X;
  seed_y[1] := Y;
  while seeds > 0 do
  begin
    px := seed_x[seeds];
    py := seed_y[seeds];
    seeds := seeds - 1;
    if Fillable(px, py, Border) then
    begin
      left := px;
      while Fillable(left - 1, py, Border) do
        left := left - 1;
      right := px;
      while Fillable(right + 1, py, Border) do
        right := right + 1;
      FillRow(left, right, py);
      if not Fillable(px, py, Border) then
      begin
        row := py - 1;
        while row <= py + 1 do
        begin
          inside := false;
          for i := left to right do
            if Fillable(i, row, Border) then
            begin
              if not inside and (seeds < 1000) then
              begin
                seeds := seeds + 1;
                seed_x[seeds] := i;
                seed_y[seeds] := row
              end;
              inside := true
            end
            else
              inside := false;
          row := row + 2
        end
      end
    end
  end
end;

procedure ArcPoints(x, y, start, finish, rx, ry: integer);
{ Draws the arc of the ellipse around x, y from start to finish degrees }
{ anticlockwise from the right, the points at most one apart, and keeps its }
{ ends for GetArcCoords. }
var
  steps, i, px, py: integer;
  t, span: real;
begin
  while finish < start do
    finish := finish + 360;
  rx := abs(rx);
  ry := abs(ry);
  span := (finish - start) / 180.0 * Pi * (rx + ry);
  if span > 30000.0 then
    span := 30000.0;
  steps := round(span) + 1;
  for i := 0 to steps do
  begin
    t := (start + i / steps * (finish - start)) / 180.0 * Pi;
    px := x + round(rx * cos(t));
    py := y - round(ry * sin(t));
    DrawPoint(px, py, ColourNow, false);
    if i = 0 then
    begin
      LastArc.Xstart := px;
      LastArc.Ystart := py
    end
  end;
  LastArc.X := x;
  LastArc.Y := y;
  LastArc.Xend := px;
  LastArc.Yend := py
end;

function RoundHeight(radius: integer): integer;
{ The height of a circle of the radius: Radius * Xasp / Yasp. }
begin
  RoundHeight := round(radius * (AspectX / AspectY))
end;

procedure Circle;
begin
  ArcPoints(X, Y, 0, 360, Radius, RoundHeight(Radius))
end;

procedure Arc;
begin
  ArcPoints(X, Y, StAngle, EndAngle, Radius, RoundHeight(Radius))
end;

procedure Ellipse;
begin
  ArcPoints(X, Y, StAngle, EndAngle, XRadius, YRadius)
end;

procedure GetArcCoords;
begin
  ArcCoords := LastArc
end;

function InSector(dx, dy, start, finish, rx, ry: integer): Boolean;
{ Whether the point dx, dy from the centre lies inside the ellipse of radii }
{ rx, ry and between start and finish degrees anticlockwise from the right. }
var
  a, u, v: real;
begin
  u := dx / rx;
  v := -dy / ry;
  if sqr(u) + sqr(v) > 1.0 then
    InSector := false
  else if finish - start >= 360 then
    InSector := true
  else
  begin
    if u = 0.0 then
    begin
      if v >= 0.0 then
        a := 90.0
      else
        a := 270.0
    end
    else
    begin
      a := arctan(v / u) / Pi * 180.0;
      if u < 0.0 then
        a := a + 180.0
      else if v < 0.0 then
        a := a + 360.0
    end;
    while finish < start do
      finish := finish + 360;
    while a < start do
      a := a + 360.0;
    InSector := a <= finish
  end
end;

procedure FillSector(x, y, start, finish, rx, ry: integer);
{ Fills the part of the ellipse between start and finish point by point. }
var
  dx, dy, colour: integer;
begin
  rx := abs(rx);
  ry := abs(ry);
  if FillStyleNow = EmptyFill then
    colour := 0
  else
    colour := FillColourNow;
  if (rx > 0) and (ry > 0) then
    for dy := -ry to ry do
      for dx := -rx to rx do
        if InSector(dx, dy, start, finish, rx, ry) then
          DrawPoint(x + dx, y + dy, colour, false)
end;

procedure FillEllipse;
var
  dy, half: integer;
begin
  if YRadius <> 0 then
    for dy := -abs(YRadius) to abs(YRadius) do
    begin
      half := round(abs(XRadius) * sqrt(1.0 - sqr(dy / YRadius)));
      FillRow(X - half, X + half, Y + dy)
    end;
  ArcPoints(X, Y, 0, 360, XRadius, YRadius)
end;

procedure Sector;
begin
  FillSector(X, Y, StAngle, EndAngle, XRadius, YRadius);
  ArcPoints(X, Y, StAngle, EndAngle, XRadius, YRadius);
  Line(X, Y, LastArc.Xstart, LastArc.Ystart);
  Line(X, Y, LastArc.Xend, LastArc.Yend)
end;

procedure PieSlice;
begin
  Sector(X, Y, StAngle, EndAngle, Radius, RoundHeight(Radius))
end;

function ImageSize;
var
  bits: integer;
begin
  if ModeNow = CGAHi then
    bits := 1
  else
    bits := 2;
  ImageSize := 4 + (abs(y2 - y1) + 1) * (((abs(x2 - x1) + 1) * bits + 7) div 8)
end;

procedure GetImage;
begin
  CannotCarryOut('GetImage', 'storing points in a variable of any type needs its address')
end;

procedure PutImage;
begin
  CannotCarryOut('PutImage', 'reading points from a variable of any type needs its address')
end;

procedure SetTextStyle;
begin
  if Font = DefaultFont then
    FontNow := DefaultFont
  else
    ErrorNow := grFontNotFound;
  DirectionNow := Direction;
  SizeNow := CharSize
end;

procedure SetUserCharSize;
begin
end;

procedure SetTextJustify;
begin
  HorizNow := Horiz;
  VertNow := Vert
end;

procedure GetTextSettings;
begin
  TextInfo.Font := FontNow;
  TextInfo.Direction := DirectionNow;
  TextInfo.CharSize := SizeNow;
  TextInfo.Horiz := HorizNow;
  TextInfo.Vert := VertNow
end;

function TextWidth;
begin
  TextWidth := 8 * Length(TextString)
end;

function TextHeight;
begin
  TextHeight := 8
end;

procedure OutTextXY;
var
  sx, sy: integer;
begin
  sx := ViewX1 + X;
  sy := ViewY1 + Y;
  if HorizNow = CenterText then
    sx := sx - TextWidth(TextString) div 2
  else if HorizNow = RightText then
    sx := sx - TextWidth(TextString);
  if VertNow = CenterText then
    sy := sy - TextHeight(TextString) div 2
  else if VertNow = BottomText then
    sy := sy - TextHeight(TextString);
  if sx < 0 then
    sx := 0;
  if sy < 0 then
    sy := 0;
  GotoXY(sx div 8 + 1, sy div 8 + 1);
  write(TextString)
end;

procedure OutText;
begin
  OutTextXY(PointX, PointY, TextString);
  if HorizNow = LeftText then
    PointX := PointX + TextWidth(TextString)
end;

end.
