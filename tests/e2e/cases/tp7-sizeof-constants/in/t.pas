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
  { Free Pascal lays out Entry otherwise: only BufSize is printed. }
  if EntryBytes > 0 then writeln(BufSize)
end.
