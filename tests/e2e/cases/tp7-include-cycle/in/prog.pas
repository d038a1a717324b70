program Cycle;
{$I a.inc}
begin
end.
