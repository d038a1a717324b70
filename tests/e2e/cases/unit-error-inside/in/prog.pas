program p;
uses Tools;
begin
  Fill(1)
end.
