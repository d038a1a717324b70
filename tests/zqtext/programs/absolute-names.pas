{ Absolute variables declared together: with a misspelt type name, which
  enters the table after both names, the text must declare them together
  again; with a type that is declared, one by one reads the same. }
program absolutes;
var
  x: integer;
  a, b: intger absolute x;
  c, d: integer absolute x;
  e: intger absolute x;
begin
end.
