program names;
{ Uses every Turbo Pascal name that the library supplies, each once. }
type
  registers = record
    ax, bx, cx, dx, bp, si, di, ds, es, flags: integer
  end;
  path = string[64];
  bits = array[0..7] of Byte;
var
  i, colour, mode, way: integer;
  r: real;
  b: Boolean;
  p: Pointer;
  s: path;
  regs: registers;
  f: text;
  u: file;
  shape: bits;
  w: Word;
  l: LongInt;
  small: ShortInt;
  single_real: Single;
  double_real: Double;
  extended_real: Extended;
  comp_real: Comp;
  buffer: array[1..128] of char;
begin
  colour := black + blue + green + cyan + red + magenta + brown + lightgray
    + darkgray + lightblue + lightgreen + lightcyan + lightred + lightmagenta
    + yellow + white + blink;
  mode := bw40 + c40 + bw80 + c80;
  way := north + east + south + west;
  i := hi(i) + lo(i) + swap(i) + wherex + wherey;
  msdos(regs);
  crtinit;
  crtexit;
  randomize;
  b := seekeoln(f) or seekeof(f);
  nosound;
  erase(f);
  rename(f, s);
  flush(f);
  move(i, colour, 2);
  fillchar(regs, 20, 0);
  chdir(s);
  mkdir(s);
  rmdir(s);
  getdir(0, s);
  mark(p);
  release(p);
  blockread(u, shape, 1);
  blockwrite(u, shape, 1);
  i := cseg + dseg + sseg + ofs(i) + seg(i) + filepos(f) + filesize(f);
  p := addr(i);
  p := ptr(i, i);
  p := heapptr;
  r := longfilesize(f) + longfileposition(f);
  longseek(f, r);
  i := paramcount;
  s := paramstr(1);
  chain(f);
  execute(f);
  getpic(shape, 0, 0, 7, 7);
  putpic(shape, 0, 0);
  circle(160, 100, 50, colour);
  arc(160, 100, 90, 50, colour);
  colortable(3, 2, 1, 0);
  fillscreen(0);
  fillshape(160, 100, 1, 3);
  pattern(shape);
  fillpattern(0, 0, 10, 10, 1);
  i := getdotcolor(0, 0);
  clearscreen;
  showturtle;
  hideturtle;
  home;
  penup;
  pendown;
  setpencolor(1);
  setposition(10, 10);
  setheading(way);
  turnleft(90);
  turnright(45);
  forw(10);
  back(5);
  turtlewindow(159, 99, 320, 200);
  wrap;
  nowrap;
  b := turtlethere;
  i := heading + xcor + ycor;
  SetTextBuf(f, buffer, 128);
  RunError(1)
end.
