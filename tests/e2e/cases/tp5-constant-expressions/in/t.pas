program p;
const
  Base = 'A';
  Last = chr(ord(Base) + 25);
  Low = -5 * 2;
  Flag = not (1 > 2);
  Letters: set of char = [Base..Last, chr(0)];
var
  c: char;
begin
  case c of
    Base: c := Last;
    succ(Base)..pred(Last): c := Base
  end
end.
