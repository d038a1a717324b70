program Lines;
{ A small file tool: writes a report, reads it back, counts lines, words
  and the widest line, and takes file names apart with Dos }
uses Dos;

const
  ReportName = 'REPORT.TXT';

type
  TLine = string[80];
  TStats = record
    Lines, Words, Widest: Word;
    Longest: TLine;
  end;

const
  Blanks: set of Char = [' ', #9];

var
  F: Text;
  Stats: TStats;
  Dir: DirStr;
  Name: NameStr;
  Ext: ExtStr;
  Stamp: DateTime;
  Stamped: Longint;

procedure WriteReport(var T: Text);
var
  I: Integer;
begin
  Rewrite(T);
  WriteLn(T, 'Report of the month');
  for I := 1 to 5 do
    WriteLn(T, 'Item ', I, ':', ' sold ', I * 12, ' units');
  WriteLn(T);
  WriteLn(T, 'End of report');
  Close(T);
end;

function CountWords(const S: TLine): Word;
var
  I, N: Word;
  InWord: Boolean;
begin
  N := 0;
  InWord := False;
  for I := 1 to Length(S) do
    if S[I] in Blanks then InWord := False
    else if not InWord then
    begin
      InWord := True;
      Inc(N);
    end;
  CountWords := N;
end;

procedure Scan(var T: Text; var S: TStats);
var
  Line: TLine;
begin
  S.Lines := 0; S.Words := 0; S.Widest := 0; S.Longest := '';
  Reset(T);
  while not Eof(T) do
  begin
    ReadLn(T, Line);
    Inc(S.Lines);
    Inc(S.Words, CountWords(Line));
    if Length(Line) > S.Widest then
    begin
      S.Widest := Length(Line);
      S.Longest := Line;
    end;
  end;
  Close(T);
end;

begin
  Assign(F, ReportName);
  WriteReport(F);
  Scan(F, Stats);
  with Stats do
  begin
    WriteLn('Lines: ', Lines, '  words: ', Words, '  widest: ', Widest);
    WriteLn('Longest: "', Longest, '"');
  end;
  FSplit('C:\TOOLS\LINES.PAS', Dir, Name, Ext);
  WriteLn('Dir ', Dir, ' name ', Name, ' ext ', Ext);
  with Stamp do
  begin
    Year := 1992; Month := 10; Day := 5; Hour := 13; Min := 45; Sec := 30;
  end;
  PackTime(Stamp, Stamped);
  FillChar(Stamp, SizeOf(Stamp), 0);
  UnpackTime(Stamped, Stamp);
  WriteLn('Stamp ', Stamp.Year, '-', Stamp.Month, '-', Stamp.Day, ' ', Stamp.Hour, ':', Stamp.Min, ':', Stamp.Sec);
  Erase(F);
end.
