program p;
{$L FASTIO.OBJ}
procedure Fast; external;
begin Fast end.
