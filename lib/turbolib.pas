program turbolib;
{ The Turbo Pascal library of portel, built into turbolib.zq. }
{ It declares, in Pascal, the Turbo Pascal predefined names that the small }
{ model of ORVEL does not build in. portel copies into a converted program }
{ exactly the sections and routines that the program uses, together with }
{ the ones that those use in turn; the copies stand in a hidden block at the }
{ head of the program's declarations. }
{ So keep every section small and every routine dependent only on what it }
{ needs: a program that uses hi must not drag the turtle state along. Names }
{ that the library needs only for itself begin with turbolib_, so that they }
{ do not clash with a program's own names. }
{ The bodies use only what a small-model ORVEL program has. A routine whose }
{ effect needs more than that still has Turbo Pascal's parameter list, and }
{ its body says so at run time and halts. The comment under each heading }
{ travels into the converted program and says which kind of routine it is. }

{ The types of Turbo Pascal 4 to 7's System unit that ORVEL lacks (Byte it }
{ builds in), each in a section of its own, so that a program gets only the }
{ ones it uses. Word and LongInt must stay ordinal for for loops, div, mod, }
{ array indexes and case, so they are integer, and portel warns at the first }
{ use of each that its values are narrower. }

type
  ShortInt = -128..127; { Turbo Pascal's signed byte }

type
  Word = integer; { Turbo Pascal's 0..65535; here values above 32767 overflow }

type
  LongInt = integer; { Turbo Pascal's 32 bits; here values outside -32768..32767 overflow }

type
  Single = real; { Turbo Pascal's 4-byte real, here ORVEL's real }

type
  Double = real; { Turbo Pascal's 8-byte real, here ORVEL's real }

type
  Extended = real; { Turbo Pascal's 10-byte real, here ORVEL's real }

type
  Comp = real; { Turbo Pascal's 64-bit integer kept as a real, here ORVEL's real }

const
  black = 0; { colours of TextColor, TextBackground and the graphics }
  blue = 1;
  green = 2;
  cyan = 3;
  red = 4;
  magenta = 5;
  brown = 6;
  lightgray = 7;
  darkgray = 8;
  lightblue = 9;
  lightgreen = 10;
  lightcyan = 11;
  lightred = 12;
  lightmagenta = 13;
  yellow = 14;
  white = 15;
  blink = 16; { added to a text colour: the characters blink }

const
  bw40 = 0; { TextMode: 40 columns, black and white }
  c40 = 1; { TextMode: 40 columns, colour }
  bw80 = 2; { TextMode: 80 columns, black and white }
  c80 = 3; { TextMode: 80 columns, colour }

const
  north = 0; { turtle headings: degrees clockwise from the top }
  east = 90;
  south = 180;
  west = 270;

var
  heapptr: Pointer; { the top of the heap in Turbo Pascal }
  { ORVEL keeps its own heap, which heapptr does not describe. }

type
  turbolib_registers = record
    ax, bx, cx, dx, bp, si, di, ds, es, flags: integer
  end; { the processor registers that Intr passes to and from an interrupt }

type
  turbolib_string = string[255]; { of paramstr and the directory routines }

function hi(i: integer): integer;
{ The high-order byte of i. }
begin
  hi := (i shr 8) and 255
end;

function lo(i: integer): integer;
{ The low-order byte of i. }
begin
  lo := i and 255
end;

function swap(i: integer): integer;
{ i with its two bytes exchanged. }
begin
  swap := ((i and 255) shl 8) or ((i shr 8) and 255)
end;

{ Services of the BIOS and of DOS, through Intr. }

procedure turbolib_bios(number, ax_in, bx_in, cx_in, dx_in: integer; var r: turbolib_registers);
{ Calls interrupt number through Intr with ax, bx, cx and dx as given and }
{ the other registers 0; r receives the registers that the interrupt }
{ returns. }
begin
  r.ax := ax_in;
  r.bx := bx_in;
  r.cx := cx_in;
  r.dx := dx_in;
  r.bp := 0;
  r.si := 0;
  r.di := 0;
  r.ds := 0;
  r.es := 0;
  r.flags := 0;
  Intr(number, r)
end;

function wherex: integer;
{ The column of the cursor, 1 at the left edge of the screen, asked of the }
{ BIOS video services (interrupt 16: service 15 gives the active page, }
{ service 3 the cursor on it). }
{ The library does not know the text window that Window set, so the column }
{ counts from the left edge of the screen. }
var
  r: turbolib_registers;
begin
  turbolib_bios(16, 15 * 256, 0, 0, 0, r);
  turbolib_bios(16, 3 * 256, r.bx, 0, 0, r);
  wherex := (r.dx and 255) + 1
end;

function wherey: integer;
{ The line of the cursor, 1 at the top of the screen, asked of the BIOS }
{ like wherex. }
{ The library does not know the text window that Window set, so the line }
{ counts from the top of the screen. }
var
  r: turbolib_registers;
begin
  turbolib_bios(16, 15 * 256, 0, 0, 0, r);
  turbolib_bios(16, 3 * 256, r.bx, 0, 0, r);
  wherey := ((r.dx shr 8) and 255) + 1
end;

procedure msdos(var registers);
{ Calls a DOS function: interrupt 33 with the registers in the record }
{ registers, which receives the registers that DOS returns. }
begin
  Intr(33, registers)
end;

procedure crtinit;
{ Sends the terminal initialisation string; on the PC the screen needs none, }
{ so there is nothing to send. }
begin
end;

procedure crtexit;
{ Sends the terminal reset string; on the PC the screen needs none, so there }
{ is nothing to send. }
begin
end;

procedure randomize;
{ Starts random at a point that depends on the time of day: the clock ticks }
{ since midnight (BIOS interrupt 26, service 0) decide how many numbers are }
{ drawn and thrown away. }
var
  r: turbolib_registers;
  i, drawn: integer;
begin
  turbolib_bios(26, 0, 0, 0, 0, r);
  for i := 0 to r.dx and 1023 do
    drawn := random(2)
end;

{ Text files. }

function seekeoln(var f: text): Boolean;
{ Skips blanks and tabs in f and then tells whether the line ends there }
{ (true also at the end of the file). }
{ Turbo Pascal programs may call it without a file to mean input; in ORVEL }
{ the file must be given. }
var
  going: Boolean;
begin
  going := true;
  while going do
    if eof(f) then
      going := false
    else if eoln(f) then
      going := false
    else if (f^ = ' ') or (f^ = chr(9)) then
      get(f)
    else
      going := false;
  if eof(f) then
    seekeoln := true
  else
    seekeoln := eoln(f)
end;

function seekeof(var f: text): Boolean;
{ Skips blanks, tabs and line ends in f and then tells whether the file ends }
{ there. }
{ Turbo Pascal programs may call it without a file to mean input; in ORVEL }
{ the file must be given. }
var
  going: Boolean;
begin
  going := true;
  while going do
    if eof(f) then
      going := false
    else if eoln(f) then
      readln(f)
    else if (f^ = ' ') or (f^ = chr(9)) then
      get(f)
    else
      going := false;
  seekeof := eof(f)
end;

procedure SetTextBuf(var f: text; var buf; size: integer);
{ Does nothing: ORVEL gives every text file a buffer of its own. }
{ Turbo Pascal's call without size converts as it is written, with two }
{ arguments for the three parameters. }
begin
end;

{ Ending the program. }

procedure RunError(errorcode: integer);
{ Stops the program with the exit code errorcode, after Turbo Pascal's }
{ message, which has no address here. }
begin
  writeln('Runtime error ', errorcode);
  Halt(errorcode)
end;

{ Routines that need the LARGE model of ORVEL, which builds them in. In the }
{ small model each one says so and stops the program. }

procedure turbolib_large_only(name: turbolib_string);
{ Stops the program: the routine named needs the LARGE model of ORVEL. }
begin
  writeln(name, ' needs the LARGE model of ORVEL (convert with portel +L)');
  Halt
end;

procedure nosound;
{ Needs the LARGE model of ORVEL: the speaker is switched off through an I/O }
{ port, which a small-model program cannot reach. }
begin
  turbolib_large_only('nosound')
end;

procedure erase(var f);
{ Needs the LARGE model of ORVEL: a small-model program cannot reach the }
{ name that Assign gave the file. }
begin
  turbolib_large_only('erase')
end;

procedure rename(var f; newname: turbolib_string);
{ Needs the LARGE model of ORVEL: a small-model program cannot reach the }
{ name that Assign gave the file. }
begin
  turbolib_large_only('rename')
end;

procedure flush(var f);
{ Needs the LARGE model of ORVEL: a small-model program cannot reach the }
{ buffer of a file. }
begin
  turbolib_large_only('flush')
end;

procedure move(var source, dest; count: integer);
{ Needs the LARGE model of ORVEL: copying bytes between variables needs }
{ their addresses, which a small-model program cannot take. }
begin
  turbolib_large_only('move')
end;

procedure fillchar(var dest; count: integer; value: Byte);
{ Needs the LARGE model of ORVEL: filling the bytes of a variable needs its }
{ address, which a small-model program cannot take. }
begin
  turbolib_large_only('fillchar')
end;

procedure chdir(path: turbolib_string);
{ Needs the LARGE model of ORVEL: DOS wants the path in memory at an address }
{ that a small-model program cannot take. }
begin
  turbolib_large_only('chdir')
end;

procedure mkdir(path: turbolib_string);
{ Needs the LARGE model of ORVEL: DOS wants the path in memory at an address }
{ that a small-model program cannot take. }
begin
  turbolib_large_only('mkdir')
end;

procedure rmdir(path: turbolib_string);
{ Needs the LARGE model of ORVEL: DOS wants the path in memory at an address }
{ that a small-model program cannot take. }
begin
  turbolib_large_only('rmdir')
end;

procedure getdir(drive: integer; var path: turbolib_string);
{ Needs the LARGE model of ORVEL: DOS returns the path in memory at an }
{ address that a small-model program cannot take. }
begin
  turbolib_large_only('getdir')
end;

procedure mark(var p: Pointer);
{ Needs the LARGE model of ORVEL: the small model keeps its heap to itself. }
begin
  turbolib_large_only('mark')
end;

procedure release(var p: Pointer);
{ Needs the LARGE model of ORVEL: the small model keeps its heap to itself. }
begin
  turbolib_large_only('release')
end;

procedure blockread(var f: AnyFile; var buffer; recs: integer);
{ Needs the LARGE model of ORVEL: reading blocks into a variable needs its }
{ address, which a small-model program cannot take. }
begin
  turbolib_large_only('blockread')
end;

procedure blockwrite(var f: AnyFile; var buffer; recs: integer);
{ Needs the LARGE model of ORVEL: writing blocks from a variable needs its }
{ address, which a small-model program cannot take. }
begin
  turbolib_large_only('blockwrite')
end;

function cseg: integer;
{ Needs the LARGE model of ORVEL: a small-model program cannot learn the }
{ segments of the machine. }
begin
  cseg := 0;
  turbolib_large_only('cseg')
end;

function dseg: integer;
{ Needs the LARGE model of ORVEL: a small-model program cannot learn the }
{ segments of the machine. }
begin
  dseg := 0;
  turbolib_large_only('dseg')
end;

function sseg: integer;
{ Needs the LARGE model of ORVEL: a small-model program cannot learn the }
{ segments of the machine. }
begin
  sseg := 0;
  turbolib_large_only('sseg')
end;

function addr(var v): Pointer;
{ Needs the LARGE model of ORVEL: a small-model program cannot take the }
{ address of a variable. }
begin
  addr := nil;
  turbolib_large_only('addr')
end;

function ptr(segment, offset: integer): Pointer;
{ Needs the LARGE model of ORVEL: a small-model program cannot make a }
{ pointer to an address. }
begin
  ptr := nil;
  turbolib_large_only('ptr')
end;

function ofs(var v): integer;
{ Needs the LARGE model of ORVEL: a small-model program cannot take the }
{ address of a variable. }
begin
  ofs := 0;
  turbolib_large_only('ofs')
end;

function seg(var v): integer;
{ Needs the LARGE model of ORVEL: a small-model program cannot take the }
{ address of a variable. }
begin
  seg := 0;
  turbolib_large_only('seg')
end;

function filepos(var f): integer;
{ Needs the LARGE model of ORVEL: a small-model program cannot reach the }
{ position of a file. }
begin
  filepos := 0;
  turbolib_large_only('filepos')
end;

function filesize(var f): integer;
{ Needs the LARGE model of ORVEL: a small-model program cannot reach the }
{ size of a file. }
begin
  filesize := 0;
  turbolib_large_only('filesize')
end;

function longfilesize(var f): real;
{ Needs the LARGE model of ORVEL: a small-model program cannot reach the }
{ size of a file. }
begin
  longfilesize := 0.0;
  turbolib_large_only('longfilesize')
end;

function longfileposition(var f): real;
{ Needs the LARGE model of ORVEL: a small-model program cannot reach the }
{ position of a file. }
begin
  longfileposition := 0.0;
  turbolib_large_only('longfileposition')
end;

procedure longseek(var f; position: real);
{ Needs the LARGE model of ORVEL: a small-model program cannot move the }
{ position of a file. }
begin
  turbolib_large_only('longseek')
end;

function paramcount: integer;
{ Needs the LARGE model of ORVEL: a small-model program cannot read the }
{ command line. }
begin
  paramcount := 0;
  turbolib_large_only('paramcount')
end;

function paramstr(n: integer): turbolib_string;
{ Needs the LARGE model of ORVEL: a small-model program cannot read the }
{ command line. }
begin
  paramstr := '';
  turbolib_large_only('paramstr')
end;

{ Routines that no model of ORVEL can carry out. Each one says so and stops }
{ the program. }

procedure chain(var f);
{ Not available in ORVEL: a program cannot hand over to another compiled }
{ program. }
begin
  writeln('chain is not available in ORVEL');
  Halt
end;

procedure execute(var f);
{ Not available in ORVEL: a program cannot hand over to another compiled }
{ program. }
begin
  writeln('execute is not available in ORVEL');
  Halt
end;

procedure getpic(var buffer; x1, y1, x2, y2: integer);
{ Not available in ORVEL: storing screen points in a variable of any type }
{ needs its address. }
begin
  writeln('getpic is not available in ORVEL');
  Halt
end;

procedure putpic(var buffer; x, y: integer);
{ Not available in ORVEL: reading screen points from a variable of any type }
{ needs its address. }
begin
  writeln('putpic is not available in ORVEL');
  Halt
end;

{ Graphics. These routines work in screen coordinates, as Plot and Draw do }
{ while no GraphWindow is set; the library does not know a graphics window. }

function turbolib_screen_width: integer;
{ The number of points across the screen: 640 in the high-resolution mode }
{ (video mode 6, asked of the BIOS with interrupt 16, service 15), else 320. }
var
  r: turbolib_registers;
begin
  turbolib_bios(16, 15 * 256, 0, 0, 0, r);
  if (r.ax and 255) = 6 then
    turbolib_screen_width := 640
  else
    turbolib_screen_width := 320
end;

function getdotcolor(x, y: integer): integer;
{ The colour of the screen point x, y, asked of the BIOS (interrupt 16, }
{ service 13). }
var
  r: turbolib_registers;
begin
  turbolib_bios(16, 13 * 256, 0, x, y, r);
  getdotcolor := r.ax and 255
end;

function turbolib_aspect: real;
{ How much shorter a step down the screen is drawn than a step across: 200 }
{ lines fill the same height as 4/3 of 200 points of width, so a point is }
{ 5/6 as wide as tall at 320 points across and 5/12 at 640. }
begin
  if turbolib_screen_width = 640 then
    turbolib_aspect := 5.0 / 12.0
  else
    turbolib_aspect := 5.0 / 6.0
end;

procedure turbolib_arc_points(x, y: integer; start, sweep: real; radius, color: integer);
{ Plots the arc around x, y that begins start degrees clockwise from the top }
{ and turns sweep degrees, clockwise when sweep is positive; the points lie }
{ at most one point apart, and the height is scaled so that the arc looks }
{ round on the screen. }
var
  steps, i: integer;
  span, rx, ry, t: real;
begin
  rx := abs(radius);
  ry := rx * turbolib_aspect;
  span := abs(sweep) / 180.0 * Pi * rx;
  if span > 30000.0 then
    span := 30000.0;
  steps := round(span) + 1;
  for i := 0 to steps do
  begin
    t := (start + i / steps * sweep) / 180.0 * Pi;
    Plot(x + round(rx * sin(t)), y - round(ry * cos(t)), color)
  end
end;

procedure circle(x, y, radius, color: integer);
{ Draws a circle of the given radius around the screen point x, y, point by }
{ point with Plot. }
begin
  turbolib_arc_points(x, y, 0.0, 360.0, radius, color)
end;

procedure arc(x, y, angle, radius, color: integer);
{ Draws an arc of the given radius around the screen point x, y, point by }
{ point with Plot: it starts at the top and turns angle degrees, clockwise }
{ when angle is positive and anticlockwise when it is negative; 360 degrees }
{ or more draw the whole circle. }
begin
  if angle > 360 then
    angle := 360;
  if angle < -360 then
    angle := -360;
  turbolib_arc_points(x, y, 0.0, angle, radius, color)
end;

type
  turbolib_colour_map = array[0..3] of integer;

const
  turbolib_colour_table: turbolib_colour_map = (0, 1, 2, 3); { of colortable }
  { fillscreen(-1) gives a point of colour c the colour of entry c. }

procedure colortable(c1, c2, c3, c4: integer);
{ Sets the colour table: fillscreen with colour -1 then turns colour 0 into }
{ c1, 1 into c2, 2 into c3 and 3 into c4. }
{ ORVEL's own Plot and Draw do not consult this table. }
begin
  turbolib_colour_table[0] := c1;
  turbolib_colour_table[1] := c2;
  turbolib_colour_table[2] := c3;
  turbolib_colour_table[3] := c4
end;

procedure fillscreen(color: integer);
{ Fills the whole screen with color, line by line with Draw; with color -1 }
{ every point instead takes the colour that the colour table of colortable }
{ gives for its present colour. }
var
  width, x, y: integer;
begin
  width := turbolib_screen_width;
  if color >= 0 then
    for y := 0 to 199 do
      Draw(0, y, width - 1, y, color)
  else
    for y := 0 to 199 do
      for x := 0 to width - 1 do
        Plot(x, y, turbolib_colour_table[getdotcolor(x, y) and 3])
end;

function turbolib_fillable(x, y, width, fillcolor, bordercolor: integer): Boolean;
{ True when the screen point x, y exists and has neither the fill colour nor }
{ the border colour. }
var
  c: integer;
begin
  turbolib_fillable := false;
  if (x >= 0) and (x < width) and (y >= 0) and (y < 200) then
  begin
    c := getdotcolor(x, y);
    turbolib_fillable := (c <> fillcolor) and (c <> bordercolor)
  end
end;

procedure fillshape(x, y, fillcolor, bordercolor: integer);
{ Fills the area around the screen point x, y that is bounded by points of }
{ bordercolor with fillcolor: each seed point fills its row to the left and }
{ right, and the rows above and below give new seeds. At most 1000 seeds }
{ wait at a time; an area that needs more is left partly unfilled. }
{ The colours are taken as the screen stores them (0 to 1 at 640 points }
{ across, else 0 to 3); should the screen still not show the fill colour }
{ after a row is drawn, the fill stops rather than run for ever. }
var
  seed_x, seed_y: array[1..1000] of integer;
  seeds, width, px, py, left, right, row, i: integer;
  going, inside: Boolean;
begin
  width := turbolib_screen_width;
  if width = 640 then
  begin
    fillcolor := fillcolor and 1;
    bordercolor := bordercolor and 1
  end
  else
  begin
    fillcolor := fillcolor and 3;
    bordercolor := bordercolor and 3
  end;
  seeds := 1;
  seed_x[1] := x;
  seed_y[1] := y;
  while seeds > 0 do
  begin
    px := seed_x[seeds];
    py := seed_y[seeds];
    seeds := seeds - 1;
    if turbolib_fillable(px, py, width, fillcolor, bordercolor) then
    begin
      left := px;
      going := true;
      while going do
        if turbolib_fillable(left - 1, py, width, fillcolor, bordercolor) then
          left := left - 1
        else
          going := false;
      right := px;
      going := true;
      while going do
        if turbolib_fillable(right + 1, py, width, fillcolor, bordercolor) then
          right := right + 1
        else
          going := false;
      Draw(left, py, right, py, fillcolor);
      if turbolib_fillable(px, py, width, fillcolor, bordercolor) then
        seeds := 0
      else
      begin
        row := py - 1;
        while row <= py + 1 do
        begin
          inside := false;
          for i := left to right do
            if turbolib_fillable(i, row, width, fillcolor, bordercolor) then
            begin
              if not inside then
                if seeds < 1000 then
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

type
  turbolib_pattern = array[0..7] of Byte;

const
  turbolib_fill_bits: turbolib_pattern = (255, 255, 255, 255, 255, 255, 255, 255);
  { the pattern of fillpattern: row y mod 8, bit 7 the leftmost point }

procedure pattern(p: turbolib_pattern);
{ Sets the pattern that fillpattern repeats: 8 rows of 8 points, a byte a }
{ row, bit 7 the leftmost point. }
begin
  turbolib_fill_bits := p
end;

procedure fillpattern(x1, y1, x2, y2, color: integer);
{ Fills the rectangle between the screen points x1, y1 and x2, y2 with the }
{ pattern of pattern, point by point with Plot: a point whose pattern bit is }
{ 1 gets color, a point whose bit is 0 keeps its colour. The pattern repeats }
{ every 8 points across and down the screen. }
var
  x, y, t: integer;
begin
  if x1 > x2 then
  begin
    t := x1;
    x1 := x2;
    x2 := t
  end;
  if y1 > y2 then
  begin
    t := y1;
    y1 := y2;
    y2 := t
  end;
  for y := y1 to y2 do
    for x := x1 to x2 do
      if odd(turbolib_fill_bits[(y mod 8 + 8) mod 8] shr (7 - (x mod 8 + 8) mod 8)) then
        Plot(x, y, color)
end;

{ Turtle graphics. The turtle lives in the turtle window, the whole screen }
{ until turtlewindow gives another; its coordinates count from the centre of }
{ that window, x to the right and y up, and its heading in degrees clockwise }
{ from the top. Lines are drawn with Draw and Plot; the turtle itself is a }
{ small triangle drawn by inverting points through the BIOS, so that drawing }
{ it }
{ a second time removes it. }

const
  turbolib_turtle_x: real = 0.0; { the turtle's position in turtle coordinates }
  turbolib_turtle_y: real = 0.0;
  turbolib_turtle_heading: integer = 0; { 0 to 359 degrees, clockwise from the top }
  turbolib_pen_down: Boolean = true; { the turtle draws as it moves }
  turbolib_turtle_shown: Boolean = false; { the turtle is drawn on the screen }
  turbolib_wrapping: Boolean = false; { the turtle wraps at the window's edges }
  turbolib_pen_colour: integer = 3; { the colour of the turtle's lines }
  turbolib_window_given: Boolean = false; { turtlewindow was called }
  turbolib_window_x: integer = 0; { the centre of that window on the screen }
  turbolib_window_y: integer = 0;
  turbolib_window_width: integer = 0; { its size in points }
  turbolib_window_height: integer = 0;

procedure turbolib_turtle_window(var centre_x, centre_y, width, height: integer);
{ The turtle window: the one that turtlewindow gave, else the whole screen. }
begin
  if turbolib_window_given then
  begin
    centre_x := turbolib_window_x;
    centre_y := turbolib_window_y;
    width := turbolib_window_width;
    height := turbolib_window_height
  end
  else
  begin
    width := turbolib_screen_width;
    height := 200;
    centre_x := (width - 1) div 2;
    centre_y := 99
  end
end;

procedure turbolib_invert_point(x, y: integer);
{ Inverts the screen point x, y through the BIOS (interrupt 16, service 12 }
{ with bit 7 of the colour set). }
var
  r: turbolib_registers;
begin
  turbolib_bios(16, 12 * 256 + 128 + 3, 0, x, y, r)
end;

procedure turbolib_draw_turtle;
{ Draws the turtle, a triangle pointing along its heading, by inverting the }
{ points of its sides that lie in the turtle window; drawing it again }
{ removes it. }
var
  cx, cy, w, h, left, top, corner, side, i, n, dx, dy, px, py: integer;
  corner_x, corner_y: array[0..3] of integer;
  angle, radius: real;
begin
  turbolib_turtle_window(cx, cy, w, h);
  left := cx - (w - 1) div 2;
  top := cy - (h - 1) div 2;
  for corner := 0 to 3 do
  begin
    case corner of
      0, 3:
        begin
          angle := turbolib_turtle_heading;
          radius := 8.0
        end;
      1:
        begin
          angle := turbolib_turtle_heading + 140;
          radius := 5.0
        end;
      2:
        begin
          angle := turbolib_turtle_heading + 220;
          radius := 5.0
        end
    end;
    angle := angle / 180.0 * Pi;
    corner_x[corner] := cx + round(turbolib_turtle_x + radius * sin(angle));
    corner_y[corner] := cy - round(turbolib_turtle_y + radius * cos(angle))
  end;
  for side := 0 to 2 do
  begin
    dx := corner_x[side + 1] - corner_x[side];
    dy := corner_y[side + 1] - corner_y[side];
    n := abs(dx);
    if abs(dy) > n then
      n := abs(dy);
    for i := 0 to n - 1 do
    begin
      px := corner_x[side] + round(i / n * dx);
      py := corner_y[side] + round(i / n * dy);
      if (px >= left) and (px < left + w) and (py >= top) and (py < top + h) then
        turbolib_invert_point(px, py)
    end
  end
end;

procedure turbolib_pen_line(x0, y0, x1, y1: integer);
{ Draws the turtle's track between two screen points in the pen colour: with }
{ Draw when both ends lie in the turtle window, else point by point with }
{ Plot, each point wrapped into the window when wrapping is on and left out }
{ when it falls outside. }
var
  cx, cy, w, h, left, top, dx, dy, n, i, px, py: integer;
begin
  turbolib_turtle_window(cx, cy, w, h);
  left := cx - (w - 1) div 2;
  top := cy - (h - 1) div 2;
  if (x0 >= left) and (x0 < left + w) and (y0 >= top) and (y0 < top + h)
     and (x1 >= left) and (x1 < left + w) and (y1 >= top) and (y1 < top + h) then
    Draw(x0, y0, x1, y1, turbolib_pen_colour)
  else
  begin
    dx := x1 - x0;
    dy := y1 - y0;
    n := abs(dx);
    if abs(dy) > n then
      n := abs(dy);
    if n = 0 then
      n := 1;
    for i := 0 to n do
    begin
      px := x0 + round(i / n * dx);
      py := y0 + round(i / n * dy);
      if turbolib_wrapping then
        Plot(left + ((px - left) mod w + w) mod w, top + ((py - top) mod h + h) mod h, turbolib_pen_colour)
      else if (px >= left) and (px < left + w) and (py >= top) and (py < top + h) then
        Plot(px, py, turbolib_pen_colour)
    end
  end
end;

procedure turbolib_move_turtle(x, y: real; drawing: Boolean);
{ Moves the turtle to x, y in turtle coordinates, drawing its track when }
{ drawing is true and the pen is down; with wrapping on, a turtle that }
{ leaves the window comes back at the opposite edge. }
var
  cx, cy, w, h, low_x, high_y: integer;
begin
  turbolib_turtle_window(cx, cy, w, h);
  if turbolib_turtle_shown then
    turbolib_draw_turtle;
  if drawing and turbolib_pen_down then
    turbolib_pen_line(cx + round(turbolib_turtle_x), cy - round(turbolib_turtle_y), cx + round(x), cy - round(y));
  if turbolib_wrapping then
  begin
    low_x := -((w - 1) div 2);
    while x < low_x - 0.5 do
      x := x + w;
    while x >= low_x + w - 0.5 do
      x := x - w;
    high_y := (h - 1) div 2;
    while y >= high_y + 0.5 do
      y := y - h;
    while y < high_y - h + 0.5 do
      y := y + h
  end;
  turbolib_turtle_x := x;
  turbolib_turtle_y := y;
  if turbolib_turtle_shown then
    turbolib_draw_turtle
end;

procedure forw(dist: integer);
{ Moves the turtle dist points along its heading (backwards when dist is }
{ negative), drawing when the pen is down. }
var
  angle: real;
begin
  angle := turbolib_turtle_heading / 180.0 * Pi;
  turbolib_move_turtle(turbolib_turtle_x + dist * sin(angle), turbolib_turtle_y + dist * cos(angle), true)
end;

procedure back(dist: integer);
{ Moves the turtle dist points against its heading, drawing when the pen is }
{ down. }
begin
  forw(-dist)
end;

procedure setheading(angle: integer);
{ Turns the turtle to angle degrees clockwise from the top: north 0, east }
{ 90, south 180, west 270. }
begin
  if turbolib_turtle_shown then
    turbolib_draw_turtle;
  turbolib_turtle_heading := (angle mod 360 + 360) mod 360;
  if turbolib_turtle_shown then
    turbolib_draw_turtle
end;

procedure turnleft(angle: integer);
{ Turns the turtle angle degrees anticlockwise. }
begin
  setheading(turbolib_turtle_heading - angle mod 360)
end;

procedure turnright(angle: integer);
{ Turns the turtle angle degrees clockwise. }
begin
  setheading(turbolib_turtle_heading + angle mod 360)
end;

function heading: integer;
{ The turtle's heading, 0 to 359 degrees clockwise from the top. }
begin
  heading := turbolib_turtle_heading
end;

procedure setposition(x, y: integer);
{ Puts the turtle at x, y in turtle coordinates without drawing. }
begin
  turbolib_move_turtle(x, y, false)
end;

function xcor: integer;
{ The turtle's x coordinate, counted to the right from the centre of the }
{ turtle window. }
begin
  xcor := round(turbolib_turtle_x)
end;

function ycor: integer;
{ The turtle's y coordinate, counted up from the centre of the turtle }
{ window. }
begin
  ycor := round(turbolib_turtle_y)
end;

procedure home;
{ Puts the turtle at the centre of the turtle window, heading to the top, }
{ without drawing. }
begin
  if turbolib_turtle_shown then
    turbolib_draw_turtle;
  turbolib_turtle_x := 0.0;
  turbolib_turtle_y := 0.0;
  turbolib_turtle_heading := 0;
  if turbolib_turtle_shown then
    turbolib_draw_turtle
end;

procedure clearscreen;
{ Clears the turtle window to colour 0 and puts the turtle at its centre, }
{ heading to the top. }
var
  cx, cy, w, h, left, top, y: integer;
begin
  turbolib_turtle_window(cx, cy, w, h);
  left := cx - (w - 1) div 2;
  top := cy - (h - 1) div 2;
  for y := top to top + h - 1 do
    Draw(left, y, left + w - 1, y, 0);
  turbolib_turtle_x := 0.0;
  turbolib_turtle_y := 0.0;
  turbolib_turtle_heading := 0;
  if turbolib_turtle_shown then
    turbolib_draw_turtle
end;

procedure penup;
{ The turtle moves without drawing from now on. }
begin
  turbolib_pen_down := false
end;

procedure pendown;
{ The turtle draws as it moves from now on. }
begin
  turbolib_pen_down := true
end;

procedure setpencolor(color: integer);
{ The turtle draws its lines in color from now on. }
begin
  turbolib_pen_colour := color
end;

procedure showturtle;
{ Shows the turtle on the screen. }
begin
  if not turbolib_turtle_shown then
  begin
    turbolib_turtle_shown := true;
    turbolib_draw_turtle
  end
end;

procedure hideturtle;
{ Removes the turtle from the screen; it keeps moving and drawing unseen. }
begin
  if turbolib_turtle_shown then
  begin
    turbolib_draw_turtle;
    turbolib_turtle_shown := false
  end
end;

function turtlethere: Boolean;
{ True when the turtle is shown and stands inside the turtle window. }
var
  cx, cy, w, h, px, py: integer;
begin
  turbolib_turtle_window(cx, cy, w, h);
  px := round(turbolib_turtle_x);
  py := round(turbolib_turtle_y);
  turtlethere := turbolib_turtle_shown
    and (px >= -((w - 1) div 2)) and (px < w - (w - 1) div 2)
    and (py <= (h - 1) div 2) and (py > (h - 1) div 2 - h)
end;

procedure turtlewindow(x, y, w, h: integer);
{ Makes the turtle window the area w points wide and h points high around }
{ the screen point x, y; turtle coordinates count from its centre. }
begin
  if turbolib_turtle_shown then
    turbolib_draw_turtle;
  if w < 1 then
    w := 1;
  if h < 1 then
    h := 1;
  turbolib_window_given := true;
  turbolib_window_x := x;
  turbolib_window_y := y;
  turbolib_window_width := w;
  turbolib_window_height := h;
  if turbolib_turtle_shown then
    turbolib_draw_turtle
end;

procedure wrap;
{ From now on a turtle that leaves the turtle window comes back at the }
{ opposite edge. }
begin
  turbolib_wrapping := true
end;

procedure nowrap;
{ From now on the turtle may leave the turtle window; what it draws outside }
{ is not shown. }
begin
  turbolib_wrapping := false
end;

begin
end.
