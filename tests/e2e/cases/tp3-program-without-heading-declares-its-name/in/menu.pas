{ A heading "program menu;" would declare Menu twice. }
procedure Menu;
begin
  writeln('menu')
end;
begin
  Menu
end.
