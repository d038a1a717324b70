{ before the heading }
program p(input, output); { after the semicolon }
begin
end.
