program p;
uses Near, FarAwayUnit;
begin
  Near.Go;
  FarAwayUnit.Go
end.
