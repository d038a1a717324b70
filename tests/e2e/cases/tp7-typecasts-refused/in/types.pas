program types;
type
  Word = integer;
  LongInt = integer;
  ShortInt = -128..127;
begin
end.
