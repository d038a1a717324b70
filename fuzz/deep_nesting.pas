{ A seed of the source fuzz target: statements nested 300 deep, of every
  kind, for the fuzzer to nest deeper still. }
program deep; type rec = record a: integer end; var x, a: integer; r: rec;
begin
repeat if x = 1 then x := 1 else case x of 1: begin if x = 4 then begin if x = 6 then repeat begin a
:= (((((((x))))))); begin if x = 1 then case x of 1: case x of 1: if x = 4 then while x > 0 do if x
= 6 then begin case x of 1: begin if x = 0 then while x > 0 do begin case x of 1: begin while x > 0
do begin a := (((((x))))); with r do case x of 1: if x = 0 then x := 1 else begin if x = 2 then with
r do begin if x = 5 then x := 1 else if x = 6 then while x > 0 do repeat if x = 9 then begin if x =
1 then begin while x > 0 do for x := 1 to 2 do begin case x of 1: repeat for x := 1 to 2 do for x :=
1 to 2 do repeat with r do while x > 0 do if x = 3 then x := 1 else while x > 0 do if x = 5 then
with r do begin for x := 1 to 2 do repeat for x := 1 to 2 do with r do if x = 2 then if x = 3 then
begin case x of 1: if x = 6 then x := 1 else repeat if x = 8 then x := 1 else for x := 1 to 2 do
case x of 1: begin if x = 2 then begin repeat repeat repeat for x := 1 to 2 do for x := 1 to 2 do if
x = 9 then if x = 0 then with r do for x := 1 to 2 do if x = 3 then begin with r do for x := 1 to 2
do with r do case x of 1: repeat begin for x := 1 to 2 do repeat if x = 3 then x := 1 else if x = 4
then for x := 1 to 2 do begin while x > 0 do with r do if x = 9 then x := 1 else while x > 0 do case
x of 1: case x of 1: for x := 1 to 2 do if x = 4 then if x = 5 then x := 1 else for x := 1 to 2 do
case x of 1: begin with r do if x = 0 then x := 1 else case x of 1: begin with r do case x of 1:
repeat case x of 1: while x > 0 do if x = 8 then x := 1 else if x = 9 then if x = 0 then x := 1 else
if x = 1 then x := 1 else while x > 0 do while x > 0 do begin for x := 1 to 2 do if x = 6 then x :=
1 else with r do with r do begin if x = 0 then x := 1 else case x of 1: begin repeat repeat if x = 5
then x := 1 else begin begin for x := 1 to 2 do begin case x of 1: case x of 1: case x of 1: case x
of 1: if x = 4 then for x := 1 to 2 do case x of 1: begin while x > 0 do if x = 9 then while x > 0
do for x := 1 to 2 do if x = 2 then x := 1 else if x = 3 then repeat begin if x = 6 then begin if x
= 8 then x := 1 else begin if x = 0 then repeat begin if x = 3 then while x > 0 do case x of 1: if x
= 6 then x := 1 else with r do repeat repeat for x := 1 to 2 do if x = 1 then if x = 2 then for x :=
1 to 2 do for x := 1 to 2 do for x := 1 to 2 do for x := 1 to 2 do with r do if x = 8 then if x = 9
then x := 1 else if x = 0 then repeat with r do for x := 1 to 2 do if x = 4 then x := 1 else begin
begin while x > 0 do begin repeat if x = 0 then x := 1 else begin begin a := ((((((((((x))))))))));
if x = 4 then with r do begin repeat if x = 8 then x := 1 else repeat while x > 0 do begin a :=
(((((((((((((((((x))))))))))))))))); repeat while x > 0 do while x > 0 do while x > 0 do case x of
1: while x > 0 do while x > 0 do begin for x := 1 to 2 do repeat begin begin with r do for x := 1 to
2 do with r do while x > 0 do repeat for x := 1 to 2 do repeat repeat if x = 3 then while x > 0 do
if x = 5 then while x > 0 do for x := 1 to 2 do while x > 0 do repeat while x > 0 do for x := 1 to 2
do begin for x := 1 to 2 do repeat if x = 5 then if x = 6 then case x of 1: while x > 0 do for x :=
1 to 2 do if x = 0 then x := 1 else case x of 1: repeat if x = 3 then case x of 1: for x := 1 to 2
do case x of 1: if x = 7 then if x = 8 then x := 1 else if x = 9 then x := 1 else if x = 0 then x :=
1 else begin if x = 2 then x := 1 else for x := 1 to 2 do if x = 4 then x := 1 else for x := 1 to 2
do repeat if x = 7 then x := 1 else begin a := (((((x))))); begin begin if x = 2 then begin if x = 4
then x := 1 else case x of 1: while x > 0 do while x > 0 do begin with r do while x > 0 do with r do
begin while x > 0 do repeat with r do begin case x of 1: if x = 8 then x := 1 else begin repeat for
x := 1 to 2 do begin case x of 1: begin if x = 5 then x := 1 else begin if x = 7 then x := 1 else
begin a := (x); for x := 1 to 2 do if x = 1 then x := 1 else begin if x = 3 then x := 1 else if x =
4 then x := 1 else if x = 5 then x := 1 else for x := 1 to 2 do if x = 7 then begin begin x := 1 end
end end end end end end end until x = 0 end end end until x = 0 end end end end end end end until x
= 0 end end end until x = 0 end end until x = 0 end until x = 0 until x = 0 until x = 0 until x = 0
end end until x = 0 end end until x = 0 end until x = 0 until x = 0 end end end until x = 0 end end
end until x = 0 until x = 0 until x = 0 end end until x = 0 end end end until x = 0 end end end end
end end end end end until x = 0 until x = 0 end end end end end until x = 0 end end end end end end
end end until x = 0 end until x = 0 end end until x = 0 until x = 0 until x = 0 end end end until x
= 0 end end until x = 0 end until x = 0 until x = 0 end end end end until x = 0 end end end end end
end end end end end end end end end until x = 0 end end end until x = 0
end.
