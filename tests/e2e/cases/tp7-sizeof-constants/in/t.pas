program p;
type
  Entry = record
    key: integer;
    name: string[15];
    score: real
  end;
const
  EntryBytes = SizeOf(Entry);
  BufSize = SizeOf(Integer) * 10;
var
  buffer: array[1..BufSize] of char;
  e: Entry;
begin
  writeln(EntryBytes, ' ', BufSize, ' ', SizeOf(e))
end.
