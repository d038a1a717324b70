program IoSwitches;
{ I/O-checking switches between statements, after a label, in a compound
  statement and in a case arm, and a compound directive: a compiler needs
  the ";" between the statements on either side of a switch. }
label 1;
var
  f: text;
  failed: Boolean;
begin
  {$R-,I-,S-}
  assign(f, 'nofile.txt'); {$I+} {$I-} reset(f); {$I+}
  failed := ioresult <> 0;
  writeln(failed);
1: {$I-}
  reset(f);
  writeln(ioresult <> 0);
  if failed then
  begin
    {$I+}
    writeln('checked')
    {$I-}
  end;
  case ord(failed) of
    1: begin reset(f); {$I+} end
  end;
  writeln(ioresult)
  {$R+,I+}
end.
