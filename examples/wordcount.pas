program WordCount;
{ Counts the lines, words and letters of a text file, and how many
  words of each length up to MaxLen it holds. }
const
  MaxLen = 12;
  FileName: string[20] = 'words.txt';
  Separators: set of char = [' ', ',', '.', ';', ':', '!', '?'];
type
  Totals = record
    lines, words, letters: integer
  end;
var
  source: text;
  line: string[255];
  word: string[40];
  total: Totals;
  byLength: array [1..MaxLen] of integer;
  i, len: integer;
  ch: char;

procedure EndWord;
{ Counts the word read so far, if there is one. }
begin
  if length(word) > 0 then
  begin
    total.words := total.words + 1;
    len := length(word);
    if len > MaxLen then len := MaxLen;
    byLength[len] := byLength[len] + 1;
    word := ''
  end
end;

begin
  with total do
  begin
    lines := 0; words := 0; letters := 0
  end;
  for i := 1 to MaxLen do byLength[i] := 0;
  word := '';
  assign(source, FileName);
  reset(source);
  while not eof(source) do
  begin
    readln(source, line);
    total.lines := total.lines + 1;
    for i := 1 to length(line) do
    begin
      ch := line[i];
      case ch of
        'a'..'z', 'A'..'Z':
          begin
            word := concat(word, ch);
            total.letters := total.letters + 1
          end;
        '0'..'9': word := word + ch;
      else
        if ch in Separators then EndWord
        else word := word + ch
      end
    end;
    EndWord
  end;
  close(source);
  writeln(total.lines, ' lines, ', total.words, ' words, ', total.letters, ' letters');
  for i := MaxLen downto 1 do
    if byLength[i] > 0 then
      writeln(i: 3, byLength[i]: 8)
end.
