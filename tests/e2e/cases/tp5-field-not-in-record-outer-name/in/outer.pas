program outer;
{ The record's own table is still on the scope stack here: a field it lacks }
{ is not taken for the global b. }
type
  Rec = record
    a: integer
  end;
var
  r: Rec;
  b: integer;
begin
  r.a := 1;
  r.b := 2;
  r.c := 3
end.
