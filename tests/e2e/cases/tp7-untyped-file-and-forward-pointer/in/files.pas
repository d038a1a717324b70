program files;
{ The Dos unit's AnyFile is a constant: the untyped file is still the
  built-in one. Ptr, a routine of Turbo Pascal, is the record declared
  after the pointer type that names it. }
uses Dos;
type
  Link = ^Ptr;
  Ptr = record
    next: Link;
    size: integer
  end;
var
  f: file;
  p: Link;
begin
  Assign(f, 'files.tmp');
  Rewrite(f);
  Close(f);
  New(p);
  p^.size := 1;
  writeln(p^.size)
end.
