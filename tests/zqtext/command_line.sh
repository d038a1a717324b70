#!/usr/bin/env bash
# zqtext's command line: usage and help, the messages and status for broken
# files, warnings for what no text gives back, and an output file that is
# replaced only by a complete text.
#   command_line.sh BIN_DIR
set -uo pipefail
zqtext=$(cd "$1" && pwd)/zqtext
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0
fail() { echo "FAIL: $*"; failed=1; }
bytes() { printf "$(echo "$1" | sed 's/ *\([0-9A-F][0-9A-F]\)/\\x\1/g')"; }

# The worked example of the save format: a program p whose four lists are
# empty and whose scope holds no symbols. portel never leaves those lists
# empty, so their text reads back as placeholders.
header='5A 51 04 00 00 00 02 00 D8 00 00 00'
bytes "$header 02 00 00 66 00 00 00 01 00 00 70 0A 65 00 00 65 00 00 65 00 00 65 00 00" >empty.zq

# Each case: the arguments, the expected status, standard output, standard error.
check() {
  "$zqtext" "${@:4}" >out 2>err
  status=$?
  [ "$status" = "$1" ] || fail "zqtext ${*:4}: status $status, expected $1"
  [ "$(cat out)" = "$2" ] || fail "zqtext ${*:4}: standard output is
$(cat out)
expected
$2"
  [ "$(cat err)" = "$3" ] || fail "zqtext ${*:4}: standard error is
$(cat err)
expected
$3"
}

usage="use: zqtext [--help] [-t | --tp] FILE.zq [OUT.pas]"
check 1 "" "$usage"
check 1 "" "$usage" -t --tp a.zq
check 1 "" "$usage" a.zq b.pas c
check 1 "" "$usage" -x a.zq
check 1 "" "zqtext: missing.zq: No such file or directory" missing.zq
bytes "58 59 04 00" >magic.zq
check 1 "" "zqtext: magic.zq: byte 0: bad magic 58 59 (a save file begins with 5A 51)" magic.zq
bytes "5A 51 04 00 00" >short.zq
check 1 "" "zqtext: short.zq: byte 5: file ends inside the header" short.zq
bytes "$header 02 00 00 66 00 00 00 01 00 00 70 0A 65 00 00 65 00 00 65 00 00 65 00 00 00" >extra.zq
check 1 "" "zqtext: extra.zq: byte 36: bytes after the end of the root record" extra.zq
check 0 "program p;
begin
end." "zqtext: empty.zq: warning: an empty list of a heading's comments reads back as a placeholder
zqtext: empty.zq: warning: an empty declaration part reads back as a placeholder
zqtext: empty.zq: warning: an empty statement list reads back as a placeholder" empty.zq
"$zqtext" --help | head -1 | grep -q "^use: zqtext" || fail "--help does not begin with the usage line"

# The name of a buffer size, which the conversion drops, stays undeclared in
# the program's table with nothing using it: no text can enter it.
printf 'program p;\nvar f: text[BufSize];\nbegin\nend.\n' >buffer.pas
"$(dirname "$zqtext")/portel" +s l= buffer.pas buffer.zq 2>/dev/null || fail "portel buffer.pas failed"
check 0 "program p;
var
  f: text;
begin
  {+Statement}
end." "zqtext: buffer.zq: warning: the undeclared name BufSize is used nowhere in the tree, so no text enters it" buffer.zq

# The Turbo Pascal source: the uses clause restored, the unit's block and
# the call of its initialization left out, and the unit's name that a local
# declaration hides qualified by the unit.
cat >shapes.pas <<'EOF'
unit Shapes;
interface
var Size: integer;
procedure Grow;
implementation
procedure Grow; begin Size := Size + 1 end;
begin
  Size := 5
end.
EOF
cat >show.pas <<'EOF'
program Show;
uses Shapes;
procedure Both;
var Size: integer;
begin
  Size := 1;
  writeln(Size, ' ', Shapes.Size)
end;
begin
  Grow;
  Both
end.
EOF
"$(dirname "$zqtext")/portel" +s l= show.pas show.zq >/dev/null 2>&1 || fail "portel show.pas failed"
check 0 "program Show;
uses Shapes;
procedure Both;
  var
    Size: integer;
begin
  Size := 1;
  writeln(Size, ' ', Shapes.Size)
end;
begin
  Grow;
  Both
end." "" --tp show.zq

# Indentation stops growing at 40 levels (80 spaces), so 300 nested
# statements give a text linear in their depth, which converts back into
# the same file.
{
  echo "program deep; var i: integer; begin"
  for _ in $(seq 300); do echo "if i = 1 then i := 2 else"; done
  echo "i := 3 end."
} >deep.pas
mkdir again
"$(dirname "$zqtext")/portel" +s l= deep.pas deep.zq >/dev/null 2>&1 || fail "portel deep.pas failed"
"$zqtext" deep.zq again/deep.pas 2>/dev/null || fail "zqtext deep.zq failed"
widest=$(awk '{ match($0, /^ */); if (RLENGTH > w) w = RLENGTH } END { print w }' again/deep.pas)
[ "$widest" = 80 ] || fail "the deepest indentation is $widest spaces, expected 80"
(cd again && "$(dirname "$zqtext")/portel" +s l= deep.pas deep.zq >/dev/null 2>&1) || fail "portel again/deep.pas failed"
cmp -s deep.zq again/deep.zq || fail "the text of the deep program converts into another file"

# A broken file leaves an existing output as it was; a good one replaces it
# whole and leaves no temporary file behind.
echo "old text" >out.pas
"$zqtext" magic.zq out.pas 2>/dev/null
[ "$(cat out.pas)" = "old text" ] || fail "a broken file changed the output"
"$zqtext" empty.zq out.pas 2>/dev/null || fail "zqtext empty.zq out.pas failed"
[ "$(head -1 out.pas)" = "program p;" ] || fail "the output was not replaced"
leftover=$(ls -A | grep zqtext || true)
[ -z "$leftover" ] || fail "a temporary file was left behind: $leftover"
exit $failed
