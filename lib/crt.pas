unit Crt;
{ The Crt unit of portel, read when a program says uses Crt. }
{ portel copies into the converted program exactly the sections and routines }
{ of this unit that the program uses, with the ones that those use in turn, }
{ in a hidden block of their own; names of the implementation part are the }
{ unit's own and are renamed in the copy should the program spell them too. }
{ So keep every section small and every routine dependent only on what it }
{ needs. The bodies use only what a small-model ORVEL program has. }
{ }
{ Declared here: ReadKey and AssignCrt; the variables TextAttr, LastMode, }
{ WindMin, WindMax, CheckBreak, CheckEOF, CheckSnow and DirectVideo; the }
{ modes CO40, CO80, Mono and Font8x8. }
{ ORVEL builds in, with Turbo Pascal's meaning: KeyPressed, TextMode, Window, }
{ GotoXY, ClrScr, ClrEol, InsLine, DelLine, TextColor, TextBackground, }
{ LowVideo, HighVideo, NormVideo, Delay and Sound. }
{ The Turbo Pascal library (the LARGE model builds them in): WhereX, WhereY, }
{ NoSound, the colours Black to White, Blink and the modes BW40, C40, BW80 }
{ and C80. }

interface

const
  CO40 = 1; { TextMode: 40 columns, colour, the same as C40 }
  CO80 = 3; { TextMode: 80 columns, colour, the same as C80 }

const
  Mono = 7; { TextMode: 80 columns on the monochrome adapter }

const
  Font8x8 = 256; { added to a mode: 43 or 50 lines on EGA and VGA }
  { ORVEL's TextMode takes the mode without it. }

const
  TextAttr: integer = 7; { the colours of the text, background * 16 + foreground }
  { Turbo Pascal's Byte. ORVEL's TextColor and TextBackground keep their }
  { own colours: they neither read nor change this variable. }

const
  LastMode: integer = 3; { the text mode that TextMode set last: CO80 }
  { Turbo Pascal's Word. ORVEL's TextMode does not change it. }

const
  WindMin: integer = 0; { the top left corner of the window, (y - 1) * 256 + x - 1 }
  WindMax: integer = 6223; { the bottom right corner: 24 * 256 + 79 }
  { Turbo Pascal's Word. ORVEL's Window does not change them. }

const
  CheckBreak: Boolean = true; { Ctrl-Break stops the program }
  CheckEOF: Boolean = false; { Ctrl-Z ends a file of the screen }
  CheckSnow: Boolean = false; { wait for the retrace on a CGA screen }
  DirectVideo: Boolean = true; { write to video memory, not through the BIOS }
  { ORVEL's screen output does not consult them; they keep what the program }
  { puts in them. }

function ReadKey: char;
{ Waits for a key and returns its character, through the BIOS keyboard }
{ services (interrupt 22, service 0). A key without a character (a function }
{ key, an arrow, Alt with a letter) gives chr(0), and the next ReadKey its }
{ scan code, as in Turbo Pascal. }
{ ORVEL's KeyPressed does not know of a scan code that waits. }

procedure AssignCrt(var f: text);
{ Assigns f to the console device CON of DOS: Rewrite(f) then writes to the }
{ screen and Reset(f) reads from the keyboard. }
{ The text goes through DOS, so ORVEL's Window and TextColor do not apply. }

implementation

type
  KeyboardRegisters = record
    ax, bx, cx, dx, bp, si, di, ds, es, flags: integer
  end; { the processor registers that Intr passes to and from an interrupt }

const
  WaitingScanCode: integer = -1; { the scan code that the next ReadKey returns, or -1 }

function ReadKey;
var
  r: KeyboardRegisters;
begin
  if WaitingScanCode >= 0 then
  begin
    ReadKey := chr(WaitingScanCode);
    WaitingScanCode := -1
  end
  else
  begin
    r.ax := 0;
    r.bx := 0;
    r.cx := 0;
    r.dx := 0;
    r.bp := 0;
    r.si := 0;
    r.di := 0;
    r.ds := 0;
    r.es := 0;
    r.flags := 0;
    Intr(22, r);
    if (r.ax and 255) = 0 then
      WaitingScanCode := (r.ax shr 8) and 255;
    ReadKey := chr(r.ax and 255)
  end
end;

procedure AssignCrt;
begin
  Assign(f, 'CON')
end;

end.
