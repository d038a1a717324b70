program p;
{ Sections that hold a comment and no declaration: the empty declaration
  gives way to the comment, and the text must bring it back. }
var {+Variable Declaration} { only a comment }
const {+Constant Declaration} { here too }
type {+Type Declaration} { and here }
begin
end.
