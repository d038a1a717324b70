program lib;
type
  rec = record
    c: (red, green);
    n: integer
  end;
begin
end.
