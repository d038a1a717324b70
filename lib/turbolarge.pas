program turbolarge;
{ The Turbo Pascal library of portel for the LARGE model of ORVEL, built }
{ into turbolarge.zq, which portel loads with +L as it loads turbolib.zq in }
{ the small model. It declares the names of Turbo Pascal 4 to 7's System }
{ unit that turbolib.pas declares and the LARGE model does not build in, }
{ each exactly as turbolib.pas does, so that a program converts to the same }
{ declarations in either model (a test converts one that uses each name in }
{ both models and compares the save files). }

{ The types of Turbo Pascal 4 to 7's System unit that ORVEL lacks (Byte it }
{ builds in), each in a section of its own, so that a program gets only the }
{ ones it uses. Word and LongInt must stay ordinal for for loops, div, mod, }
{ array indexes and case, so they are integer, and portel warns at the first }
{ use of each that its values are narrower. }

type
  ShortInt = -128..127; { Turbo Pascal's signed byte }

type
  Word = integer; { Turbo Pascal's 0..65535; here values above 32767 overflow }

type
  LongInt = integer; { Turbo Pascal's 32 bits; here values outside -32768..32767 overflow }

type
  Single = real; { Turbo Pascal's 4-byte real, here ORVEL's real }

type
  Double = real; { Turbo Pascal's 8-byte real, here ORVEL's real }

type
  Extended = real; { Turbo Pascal's 10-byte real, here ORVEL's real }

type
  Comp = real; { Turbo Pascal's 64-bit integer kept as a real, here ORVEL's real }

procedure SetTextBuf(var f: text; var buf; size: integer);
{ Does nothing: ORVEL gives every text file a buffer of its own. }
{ Turbo Pascal's call without size converts as it is written, with two }
{ arguments for the three parameters. }
begin
end;

{ Ending the program. }

procedure RunError(errorcode: integer);
{ Stops the program with the exit code errorcode, after Turbo Pascal's }
{ message, which has no address here. }
begin
  writeln('Runtime error ', errorcode);
  Halt(errorcode)
end;

begin
end.
