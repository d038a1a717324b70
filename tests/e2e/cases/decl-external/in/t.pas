program p;
procedure e; external 'x.obj';
begin
end.
