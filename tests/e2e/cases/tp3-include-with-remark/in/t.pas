program p;
{$I DEFS.INC    the declarations}
begin
end.
