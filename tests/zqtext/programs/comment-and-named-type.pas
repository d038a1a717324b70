program CommentAndNamedType;
{ A type section that holds a comment and a type that portel names for a
  typed constant: the text keeps the section with its placeholder. }
type
  (* only a comment *)
  {+Type Declaration}
const
  t: array [1..2] of integer = (1, 2);
begin
  writeln(t[2])
end.
