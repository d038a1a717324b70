program listing;
{ Routines that stop the program when called: FileSize, ParamStr and }
{ NoSound need the LARGE model, Dos's FindFirst cannot be carried out. }
uses Dos;
var
  f: file of integer;
  found: SearchRec;
  n: integer;
begin
  Assign(f, ParamStr(1));
  reset(f);
  n := FileSize(f);
  if filesize(f) > 10 then
    NoSound;
  FindFirst('*.PAS', AnyFile, found);
  writeln(n, ' ', found.Name, ' ', ParamStr(2))
end.
