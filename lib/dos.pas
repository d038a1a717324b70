unit Dos;
{ The Dos unit of portel, read when a program says uses Dos. }
{ portel copies into the converted program exactly the sections and routines }
{ of this unit that the program uses, with the ones that those use in turn, }
{ in a hidden block of their own; names of the implementation part are the }
{ unit's own and are renamed in the copy should the program spell them too. }
{ So keep every section small and every routine dependent only on what it }
{ needs. The bodies use only what a small-model ORVEL program has: the DOS }
{ services are called through Intr with interrupt 33. }
{ }
{ Declared here: the types Registers (the word and the byte registers), }
{ DateTime, SearchRec, FileRec, TextRec, TextBuf, ComStr, PathStr, DirStr, }
{ NameStr and ExtStr; the flags FCarry to FOverflow, the file modes }
{ fmClosed to fmInOut and the attributes ReadOnly to AnyFile; DosError; and }
{ the routines below. Carried out in Pascal: }
{ GetDate, SetDate, GetTime, SetTime, GetCBreak, SetCBreak, GetVerify, }
{ SetVerify, DosVersion, DosExitCode, DiskFree, DiskSize, FSearch, FSplit, }
{ PackTime, UnpackTime and SwapVectors. The others keep Turbo Pascal's }
{ parameter lists and, at run time, say what they would need and stop the }
{ program: DOS would have to read or write their data at a memory address, }
{ or they need what Assign keeps of a file. }
{ ORVEL builds in Intr. MsDos is in the Turbo Pascal library (the LARGE }
{ model builds it in). }
{ Turbo Pascal's Word is integer here, and its LongInt, which does not fit }
{ an integer, is real (sizes, packed times). }

interface

const
  FCarry = 1; { the bits of Registers.flags }
  FParity = 4;
  FAuxiliary = 16;
  FZero = 64;
  FSign = 128;
  FOverflow = 2048;

const
  fmClosed = -10320; { $D7B0: the modes of a file in FileRec and TextRec }
  fmInput = -10319; { $D7B1 }
  fmOutput = -10318; { $D7B2 }
  fmInOut = -10317; { $D7B3 }

const
  ReadOnly = 1; { the attributes of a file }
  Hidden = 2;
  SysFile = 4;
  VolumeID = 8;
  Directory = 16;
  Archive = 32;
  AnyFile = 63; { every attribute: FindFirst finds every entry }

type
  ComStr = string[127]; { a command line }
  PathStr = string[79]; { a full file name }
  DirStr = string[67]; { a drive and folder }
  NameStr = string[8]; { a file name without its extension }
  ExtStr = string[4]; { an extension with its dot }

type
  Registers = record
    case integer of
      0: (ax, bx, cx, dx, bp, si, di, ds, es, flags: integer);
      1: (al, ah, bl, bh, cl, ch, dl, dh: Byte)
  end; { the processor registers that Intr and MsDos pass to and from DOS }
  { As in Turbo Pascal, the byte registers lie over the first four words, }
  { each low byte first: al is ax's low byte, ah its high byte. }

type
  DateTime = record
    Year, Month, Day, Hour, Min, Sec: integer
  end; { a date and time for PackTime and UnpackTime }

type
  SearchRec = record
    Fill: array[1..21] of Byte;
    Attr: Byte;
    Time: real;
    Size: real;
    Name: string[12]
  end; { an entry that FindFirst and FindNext find }

type
  FileRec = record
    Handle, Mode, RecSize: integer;
    Private: array[1..26] of Byte;
    UserData: array[1..16] of Byte;
    Name: array[0..79] of char
  end; { how Turbo Pascal lays out a typed or untyped file }
  { ORVEL's files are not laid out so. }

type
  TextBuf = array[0..127] of char; { the buffer of a text file }

type
  TextRec = record
    Handle, Mode, BufSize, Private, BufPos, BufEnd: integer;
    BufPtr: ^TextBuf;
    OpenFunc, InOutFunc, FlushFunc, CloseFunc: Pointer;
    UserData: array[1..16] of Byte;
    Name: array[0..79] of char;
    Buffer: TextBuf
  end; { how Turbo Pascal lays out a text file }
  { ORVEL's files are not laid out so. }

const
  DosError: integer = 0; { the DOS error code of the last routine that sets it }

procedure GetDate(var Year, Month, Day, DayOfWeek: integer);
{ The date of the DOS clock (service 42); DayOfWeek 0 is Sunday. }

procedure SetDate(Year, Month, Day: integer);
{ Sets the date of the DOS clock (service 43); DOS ignores a date that does }
{ not exist. }

procedure GetTime(var Hour, Minute, Second, Sec100: integer);
{ The time of the DOS clock (service 44). }

procedure SetTime(Hour, Minute, Second, Sec100: integer);
{ Sets the time of the DOS clock (service 45); DOS ignores a time that does }
{ not exist. }

procedure GetCBreak(var Break: Boolean);
{ Whether DOS checks for Ctrl-Break at every DOS call (service 51). }

procedure SetCBreak(Break: Boolean);
{ Makes DOS check for Ctrl-Break at every DOS call, or only at those for the }
{ screen, keyboard, printer and serial port (service 51). }

procedure GetVerify(var Verify: Boolean);
{ Whether DOS reads back what it writes to disk (service 84). }

procedure SetVerify(Verify: Boolean);
{ Makes DOS read back what it writes to disk, or not (service 46). }

function DosVersion: integer;
{ The version of DOS: the major number in the low byte, the minor number in }
{ the high byte (service 48). }

function DosExitCode: integer;
{ The exit code of the last program that this one ran, in the low byte, and }
{ how it ended in the high byte (service 77). }

function DiskFree(Drive: integer): real;
{ The free bytes on the drive, 0 the current one, 1 A, 2 B and so on, or -1 }
{ for a drive that does not exist (service 54). }
{ Turbo Pascal's LongInt result is real here. }

function DiskSize(Drive: integer): real;
{ All the bytes of the drive, numbered as for DiskFree, or -1 for a drive }
{ that does not exist (service 54). }
{ Turbo Pascal's LongInt result is real here. }

procedure PackTime(var T: DateTime; var Time: real);
{ Packs T as DOS keeps the time of a file: (Year - 1980) * 512 + Month * 32 }
{ + Day in the high word, Hour * 2048 + Min * 32 + Sec div 2 in the low }
{ word. }
{ Turbo Pascal's LongInt is real here, and holds the packed value without }
{ a sign. }

procedure UnpackTime(Time: real; var DT: DateTime);
{ Unpacks a time packed as PackTime packs it. }
{ Turbo Pascal's LongInt is real here. }

procedure FSplit(Path: PathStr; var Dir: DirStr; var Name: NameStr; var Ext: ExtStr);
{ Splits a file name into its drive and folder (up to the last \ or :), its }
{ name and its extension (from the last dot after the folder). }

function FSearch(Path: PathStr; DirList: string): PathStr;
{ Looks for the file Path in the current folder and then in each folder of }
{ DirList (separated by ;), and returns the first name that opens, folder }
{ and all, or '' when none does. }

procedure SwapVectors;
{ Turbo Pascal swaps the interrupt vectors that the program took over with }
{ the ones saved at its start, around Exec. Exec cannot run here, so there }
{ is nothing to swap: it does nothing. }

function FExpand(Path: PathStr): PathStr;
{ Cannot be carried out: the current folder comes from DOS at a memory }
{ address, which the unit cannot take. }

procedure FindFirst(Path: PathStr; Attr: integer; var F: SearchRec);
{ Cannot be carried out: DOS reads the path and writes the entry at memory }
{ addresses, which the unit cannot take. }
{ ORVEL's OpenDir and ReadDir of the LARGE model read a folder. }

procedure FindNext(var F: SearchRec);
{ Cannot be carried out: DOS writes the entry at a memory address, which }
{ the unit cannot take. }
{ ORVEL's OpenDir and ReadDir of the LARGE model read a folder. }

procedure GetFAttr(var F; var Attr: integer);
{ Cannot be carried out: DOS reads the name that Assign gave the file at a }
{ memory address, which the unit cannot take. }

procedure SetFAttr(var F; Attr: integer);
{ Cannot be carried out: DOS reads the name that Assign gave the file at a }
{ memory address, which the unit cannot take. }

procedure GetFTime(var F; var Time: real);
{ Cannot be carried out: DOS needs the handle of the open file, which ORVEL }
{ keeps to itself. }
{ Turbo Pascal's LongInt is real here. }

procedure SetFTime(var F; Time: real);
{ Cannot be carried out: DOS needs the handle of the open file, which ORVEL }
{ keeps to itself. }
{ Turbo Pascal's LongInt is real here. }

function EnvCount: integer;
{ Cannot be carried out: DOS keeps the environment in memory, which the unit }
{ cannot read. }

function EnvStr(Index: integer): string;
{ Cannot be carried out: DOS keeps the environment in memory, which the unit }
{ cannot read. }

function GetEnv(EnvVar: string): string;
{ Cannot be carried out: DOS keeps the environment in memory, which the unit }
{ cannot read. }

procedure Exec(Path: PathStr; ComLine: ComStr);
{ Cannot be carried out: DOS reads the program's name and its parameters at }
{ memory addresses, which the unit cannot take. }

procedure Keep(ExitCode: integer);
{ Cannot be carried out: the unit does not know how much memory the program }
{ takes, which DOS must keep for it. }

procedure GetIntVec(IntNo: integer; var Vector: Pointer);
{ Cannot be carried out: a pointer to an address cannot be made here. }

procedure SetIntVec(IntNo: integer; Vector: Pointer);
{ Cannot be carried out: the address that a pointer holds cannot be read }
{ here. }

implementation

procedure CallDos(ax, cx, dx: integer; var r: Registers);
{ Calls DOS (interrupt 33) with ax, cx and dx as given and the other }
{ registers 0; r receives the registers that DOS returns. }
begin
  r.ax := ax;
  r.bx := 0;
  r.cx := cx;
  r.dx := dx;
  r.bp := 0;
  r.si := 0;
  r.di := 0;
  r.ds := 0;
  r.es := 0;
  r.flags := 0;
  Intr(33, r)
end;

procedure CannotCarryOut(name, reason: ComStr);
{ Stops the program: the routine named needs what the unit cannot reach, }
{ for the reason given. }
begin
  writeln(name, ' cannot be carried out in ORVEL: ', reason);
  Halt
end;

function Unsigned(w: integer): real;
{ The 16 bits of w read without a sign, 0 to 65535. }
begin
  if w < 0 then
    Unsigned := w + 65536.0
  else
    Unsigned := w
end;

procedure GetDate;
var
  r: Registers;
begin
  CallDos(42 * 256, 0, 0, r);
  Year := r.cx;
  Month := (r.dx shr 8) and 255;
  Day := r.dx and 255;
  DayOfWeek := r.ax and 255
end;

procedure SetDate;
var
  r: Registers;
begin
  CallDos(43 * 256, Year, Month * 256 + Day, r)
end;

procedure GetTime;
var
  r: Registers;
begin
  CallDos(44 * 256, 0, 0, r);
  Hour := (r.cx shr 8) and 255;
  Minute := r.cx and 255;
  Second := (r.dx shr 8) and 255;
  Sec100 := r.dx and 255
end;

procedure SetTime;
var
  r: Registers;
begin
  CallDos(45 * 256, Hour * 256 + Minute, Second * 256 + Sec100, r)
end;

procedure GetCBreak;
var
  r: Registers;
begin
  CallDos(51 * 256, 0, 0, r);
  Break := (r.dx and 255) <> 0
end;

procedure SetCBreak;
var
  r: Registers;
begin
  CallDos(51 * 256 + 1, 0, ord(Break), r)
end;

procedure GetVerify;
var
  r: Registers;
begin
  CallDos(84 * 256, 0, 0, r);
  Verify := (r.ax and 255) <> 0
end;

procedure SetVerify;
var
  r: Registers;
begin
  CallDos(46 * 256 + ord(Verify), 0, 0, r)
end;

function DosVersion;
var
  r: Registers;
begin
  CallDos(48 * 256, 0, 0, r);
  DosVersion := r.ax
end;

function DosExitCode;
var
  r: Registers;
begin
  CallDos(77 * 256, 0, 0, r);
  DosExitCode := r.ax
end;

function DiskFree;
{ DOS gives the points per cluster in ax (-1 for no such drive), the free }
{ clusters in bx and the bytes per sector in cx. }
var
  r: Registers;
begin
  CallDos(54 * 256, 0, Drive, r);
  if r.ax = -1 then
    DiskFree := -1.0
  else
    DiskFree := Unsigned(r.ax) * Unsigned(r.bx) * Unsigned(r.cx)
end;

function DiskSize;
{ As for DiskFree; dx holds all the clusters of the drive. }
var
  r: Registers;
begin
  CallDos(54 * 256, 0, Drive, r);
  if r.ax = -1 then
    DiskSize := -1.0
  else
    DiskSize := Unsigned(r.ax) * Unsigned(r.cx) * Unsigned(r.dx)
end;

procedure PackTime;
begin
  Time := ((T.Year - 1980) * 512.0 + T.Month * 32 + T.Day) * 65536.0
    + T.Hour * 2048.0 + T.Min * 32 + T.Sec div 2
end;

procedure UnpackTime;
var
  date, clock: real;
  d, c: integer;
begin
  date := Int(Time / 65536.0);
  clock := Time - date * 65536.0;
  DT.Year := trunc(date / 512.0) + 1980;
  d := trunc(date - Int(date / 512.0) * 512.0);
  DT.Month := d div 32;
  DT.Day := d mod 32;
  DT.Hour := trunc(clock / 2048.0);
  c := trunc(clock - Int(clock / 2048.0) * 2048.0);
  DT.Min := c div 32;
  DT.Sec := c mod 32 * 2
end;

procedure FSplit;
var
  i, dir_end, dot: integer;
begin
  dir_end := 0;
  for i := 1 to Length(Path) do
    if (Path[i] = '\') or (Path[i] = ':') then
      dir_end := i;
  dot := 0;
  for i := dir_end + 1 to Length(Path) do
    if Path[i] = '.' then
      dot := i;
  if dot = 0 then
    dot := Length(Path) + 1;
  Dir := Copy(Path, 1, dir_end);
  Name := Copy(Path, dir_end + 1, dot - dir_end - 1);
  Ext := Copy(Path, dot, Length(Path) - dot + 1)
end;

function Opens(name: PathStr): Boolean;
{ Whether a file of that name can be opened for reading. }
var
  f: text;
begin
  Assign(f, name);
  {$I-}
  reset(f);
  {$I+}
  if ioresult = 0 then
  begin
    Close(f);
    Opens := true
  end
  else
    Opens := false
end;

function FSearch;
var
  found: PathStr;
  folder: string;
  i: integer;
begin
  found := '';
  if Opens(Path) then
    found := Path;
  i := 1;
  while (found = '') and (i <= Length(DirList)) do
  begin
    folder := '';
    while (i <= Length(DirList)) and (DirList[i] <> ';') do
    begin
      folder := folder + DirList[i];
      i := i + 1
    end;
    i := i + 1;
    if folder <> '' then
    begin
      if (folder[Length(folder)] <> '\') and (folder[Length(folder)] <> ':') then
        folder := folder + '\';
      if Opens(folder + Path) then
        found := folder + Path
    end
  end;
  FSearch := found
end;

procedure SwapVectors;
begin
end;

function FExpand;
begin
  FExpand := Path;
  CannotCarryOut('FExpand', 'DOS gives the current folder at a memory address')
end;

procedure FindFirst;
begin
  CannotCarryOut('FindFirst', 'DOS takes its data at a memory address')
end;

procedure FindNext;
begin
  CannotCarryOut('FindNext', 'DOS takes its data at a memory address')
end;

procedure GetFAttr;
begin
  Attr := 0;
  CannotCarryOut('GetFAttr', 'DOS takes its data at a memory address')
end;

procedure SetFAttr;
begin
  CannotCarryOut('SetFAttr', 'DOS takes its data at a memory address')
end;

procedure GetFTime;
begin
  Time := 0.0;
  CannotCarryOut('GetFTime', 'DOS needs the handle of the file')
end;

procedure SetFTime;
begin
  CannotCarryOut('SetFTime', 'DOS needs the handle of the file')
end;

function EnvCount;
begin
  EnvCount := 0;
  CannotCarryOut('EnvCount', 'the environment is in memory that a program cannot read')
end;

function EnvStr;
begin
  EnvStr := '';
  CannotCarryOut('EnvStr', 'the environment is in memory that a program cannot read')
end;

function GetEnv;
begin
  GetEnv := '';
  CannotCarryOut('GetEnv', 'the environment is in memory that a program cannot read')
end;

procedure Exec;
begin
  CannotCarryOut('Exec', 'DOS takes its data at a memory address')
end;

procedure Keep;
begin
  CannotCarryOut('Keep', 'DOS needs the size of the program in memory')
end;

procedure GetIntVec;
begin
  Vector := nil;
  CannotCarryOut('GetIntVec', 'a pointer cannot be made from an address')
end;

procedure SetIntVec;
begin
  CannotCarryOut('SetIntVec', 'the address in a pointer cannot be read')
end;

end.
