program d;
var x: integer;
begin x := 1 'ab' end.
