program UntypedFile;
{ The untyped file type, of a variable and of a parameter. }
var
  f: file;
procedure Open(var g: file);
begin
  assign(g, 'untyped.tmp');
  rewrite(g);
  close(g);
  reset(g)
end;
begin
  Open(f);
  writeln(eof(f));
  close(f)
end.
