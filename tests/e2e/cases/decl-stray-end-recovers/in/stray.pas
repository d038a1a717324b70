program p; var n: integer; end; var m: integer; begin n := 1 end.
