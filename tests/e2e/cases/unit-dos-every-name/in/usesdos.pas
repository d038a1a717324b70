program usesdos;
{ Uses every name of Turbo Pascal's Dos; its Word is integer and its LongInt }
{ real, as in the unit. }
uses Dos;
var
  r: Registers;
  dt: DateTime;
  sr: SearchRec;
  fr: FileRec;
  tr: TextRec;
  buffer: TextBuf;
  command: ComStr;
  path: PathStr;
  dir: DirStr;
  name: NameStr;
  ext: ExtStr;
  year, month, day, weekday, hour, minute, second, hundredth: integer;
  i, attr, flags, mode: integer;
  b: Boolean;
  size, time: real;
  vector: Pointer;
  f: text;
begin
  flags := FCarry + FParity + FAuxiliary + FZero + FSign + FOverflow;
  mode := fmClosed + fmInput + fmOutput + fmInOut;
  attr := ReadOnly + Hidden + SysFile + VolumeID + Directory + Archive + AnyFile;
  r.ax := 48 * 256;
  Intr(33, r);
  MsDos(r);
  i := DosVersion + DosExitCode + DosError + EnvCount;
  GetDate(year, month, day, weekday);
  SetDate(year, month, day);
  GetTime(hour, minute, second, hundredth);
  SetTime(hour, minute, second, hundredth);
  GetCBreak(b);
  SetCBreak(b);
  GetVerify(b);
  SetVerify(b);
  size := DiskFree(0) + DiskSize(0);
  GetFAttr(f, attr);
  SetFAttr(f, attr);
  GetFTime(f, time);
  SetFTime(f, time);
  FindFirst('*.PAS', attr, sr);
  FindNext(sr);
  UnpackTime(sr.Time, dt);
  PackTime(dt, time);
  GetIntVec(28, vector);
  SetIntVec(28, vector);
  path := FSearch('COMMAND.COM', GetEnv('PATH'));
  path := FExpand(path);
  FSplit(path, dir, name, ext);
  command := EnvStr(1);
  SwapVectors;
  Exec(path, command);
  Keep(0);
  writeln(flags, mode, i, size, fr.Handle, tr.Mode, buffer[0])
end.
