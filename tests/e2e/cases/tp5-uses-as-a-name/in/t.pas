program p;
var uses: integer;
begin
  uses := 1
end.
