program CaseComments;
{ Comments among the arms of a case statement: at the head, after arms of
  every kind of statement, before the else arm and after the last arm.
  Pascal has no empty arm. }
label 9;
var
  s, a: integer;
  r: record x: integer end;
begin
  a := 0;
  for s := 1 to 11 do
  begin
    case s of { the choice }
      1: a := a + 1; { after an assignment }
      2: begin a := a + 2 end; { after a compound statement }
      3: if a > 0 then a := a + 3; { after an if }
      4: if a > 0 then begin a := a + 4 end else a := 0; { after an if with else }
      5: case a of 1: a := 5 end; { after a case }
      6: with r do begin x := a end; { after a with }
      7: while a < 0 do begin a := a + 1 end; { after a while }
      8: repeat a := a + 8 until a > 0; { after a repeat }
      9: goto 9; { after a goto }
      10: ; { after an empty statement }
    { before the else }
    else
      writeln(s, ' ', a)
    end;
  9:
  end;
  case a of
    1: writeln('one') { before the semicolon };
    2: writeln('two'); { after the last arm }
  end;
  writeln(a, ' ', r.x)
end.
