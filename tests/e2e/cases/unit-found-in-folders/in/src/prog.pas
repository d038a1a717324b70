program p;
uses Near, Far;
begin
  Near.Go;
  Far.Go
end.
