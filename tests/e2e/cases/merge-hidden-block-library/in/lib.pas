program lib;
{+Class Declarations}{+Hide x}{+Revealed tools}
const
  k = 1;
procedure r;
begin
end;
{+Hide end}
begin
end.
