unit Printer;
{ The Printer unit of portel, read when a program says uses Printer. }
{ portel copies what a program uses of it into the converted program, in a }
{ hidden block of its own, and calls its initialization part at the start of }
{ the program. }
{ }
{ Declared here: Lst, a text file that the initialization part assigns to }
{ the printer device PRN of DOS and opens for writing, so that }
{ writeln(Lst, ...) prints. }
{ The small model of ORVEL has no printer file of its own, so the unit }
{ declares it; in the LARGE model this Lst stands in front of ORVEL's. }

interface

var
  Lst: text; { the printer }

implementation

begin
  Assign(Lst, 'PRN');
  rewrite(Lst)
end.
