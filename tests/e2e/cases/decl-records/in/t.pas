program p;
type color = (red, green);
     e = record end;
     v = record
           n: integer;
           case tag: color of
             red: (i: integer);
             green: ()
         end;
     w = record
           case color of
             red: ();
             green: (c: char)
         end;
procedure q;
type r = record
           s: (lo, hi)
         end;
begin
end;
begin
end.
