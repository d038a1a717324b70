{$M $4000,0,$A0000}
program SwitchComments;
{ Which comments come back as directives: a switch directive does, in either
  letter case; a comment that only looks like one, and a conditional
  directive, stay comments. }
var
  i: integer;

procedure Near;
begin
  i := 0
end;

{$F+}
function Far(x: integer): integer;
begin
  Far := x
end;
{$F-}

begin
  i := Far(1);
  Near;
  i := 1;
  {$b+,r-}
  i := i + 1;
  { R+ }
  i := i + 1;
  {R+ }
  i := i + 1;
  { The program's own comments: one that is exactly a switch directive's
    text comes back as the directive, any other stays a comment. }
  i := i + 1;
  {m 8192, 0, 655360}
  {O Overlaid}
  {R+,}
  {I+}
  {M 16384}
  {R+ on}
  {RR+}
  {Z+}
  {$IFDEF VER70}
  writeln('seven');
  {$ELSE}
  writeln('another');
  {$ENDIF}
  {$IFOPT R-}
  writeln('unchecked');
  {$ENDIF}
  writeln(i)
end.
