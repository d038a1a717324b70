program p;
const bell = ^G;
      esc = ^[;
      bad = ^Gx;
type s = string[20];
var f: text[512];
    u: file;
overlay procedure o(var g: file);
begin
end;
begin
end.
