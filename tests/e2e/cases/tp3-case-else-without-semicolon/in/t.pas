program p;
var i: integer;
begin
  case i of
    1: i := 2
    else i := 3; i := 4
  end;
  case i of
    1: if i = 1 then i := 5
    else i := 6
  end;
  case i of
    1: i := 7
    otherwise i := 8
  end
end.
