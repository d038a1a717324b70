program p;
var s: string[20];
begin
  s := concat(s, 'ab', s);
  s := concat(s)
end.
