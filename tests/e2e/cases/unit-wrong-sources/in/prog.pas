program p;
uses Tools, Helper, Gadget;
begin
  Tools.Fil
end.
