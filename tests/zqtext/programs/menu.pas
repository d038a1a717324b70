{ A program without a heading that declares the name of its file: a heading
  "program menu;" would declare Menu twice. }
procedure Menu;
begin
  writeln('menu')
end;
begin
  Menu
end.
