program usesprinter;
{ Uses every name of Turbo Pascal's Printer. }
uses Printer;
begin
  writeln(Lst, 'printed')
end.
