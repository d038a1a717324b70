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

usage="use: zqtext [--help] [-t | --tp] [--force] FILE.zq [OUT.pas]"
check 1 "" "$usage"
check 1 "" "$usage" -t --tp a.zq
check 1 "" "$usage" a.zq b.pas c
check 1 "" "$usage" -x a.zq
check 1 "" "$usage" --force --force a.zq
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
"$zqtext" --force empty.zq out.pas 2>/dev/null || fail "zqtext --force empty.zq out.pas failed"
[ "$(head -1 out.pas)" = "program p;" ] || fail "the output was not replaced"
leftover=$(ls -A | grep zqtext || true)
[ -z "$leftover" ] || fail "a temporary file was left behind: $leftover"

# Inputs that are no files are refused by what they are, without reading
# them; "-" is standard input, which is read only as far as it begins as a
# save file.
mkfifo fifo.zq
check 1 "" "zqtext: /dev/zero: Is a device" /dev/zero
check 1 "" "zqtext: fifo.zq: Is a pipe" fifo.zq
check 1 "" "zqtext: .: Is a directory" .
"$zqtext" - <buffer.zq >out 2>err
[ "$?" = 0 ] && [ "$(head -1 out)" = "program p;" ] || fail "zqtext - did not read standard input"
"$zqtext" - </dev/zero >out 2>err
[ "$(cat err)" = "zqtext: (stdin): byte 0: bad magic 00 00 (a save file begins with 5A 51)" ] ||
  fail "zqtext - </dev/zero: $(cat err)"

# What the output is, and what zqtext writes over. A save file without
# warnings, whose text is the program it came from; each case: the
# arguments, the status, standard error (with _ for a space).
text="program p;
{+Declarations}
begin
  writeln(1)
end."
echo "$text" >p.pas
"$(dirname "$zqtext")/portel" +s l= p.pas p.zq >/dev/null 2>&1 || fail "portel p.pas failed"
echo "old" >old.pas
echo "kept" >kept.pas
chmod 600 kept.pas
ln p.zq hard.zq
ln -s p.zq soft.zq
ln -s made.pas dangling.pas
ln -s loop.pas loop.pas
while read -r arguments status message; do
  "$zqtext" ${arguments//,/ } >out 2>err
  s=$?
  [ "$s" = "$status" ] || fail "zqtext $arguments: status $s, expected $status"
  [ "$(cat err)" = "${message//_/ }" ] || fail "zqtext $arguments: standard error is $(cat err), expected ${message//_/ }"
done <<'CASES'
p.zq,new.pas 0
p.zq,old.pas 1 zqtext:_old.pas:_it_exists_(--force_replaces_it)
--force,p.zq,kept.pas 0
p.zq,p.zq 1 zqtext:_p.zq:_it_is_the_input_file
--force,p.zq,./p.zq 1 zqtext:_./p.zq:_it_is_the_input_file
--force,p.zq,hard.zq 1 zqtext:_hard.zq:_it_is_the_input_file
--force,p.zq,soft.zq 1 zqtext:_soft.zq:_it_is_the_input_file
--force,soft.zq,p.zq 1 zqtext:_p.zq:_it_is_the_input_file
p.zq,dangling.pas 0
p.zq,loop.pas 1 zqtext:_loop.pas:_Too_many_levels_of_symbolic_links
--force,p.zq,. 1 zqtext:_.:_Is_a_directory
p.zq,- 0
CASES
[ "$(cat new.pas)" = "$text" ] || fail "new.pas is not the text"
[ "$(cat old.pas)" = "old" ] || fail "old.pas was replaced without --force"
[ "$(cat kept.pas)" = "$text" ] || fail "kept.pas was not replaced with --force"
[ "$(stat -c %a kept.pas)" = 600 ] || fail "kept.pas lost its mode 600"
cmp -s p.zq hard.zq && [ -L soft.zq ] && [ "$(head -c 2 p.zq)" = ZQ ] || fail "the input was changed"
[ -L dangling.pas ] && [ "$(cat made.pas)" = "$text" ] || fail "the dangling link's target was not written through it"
[ "$(cat out)" = "$text" ] || fail "zqtext p.zq - wrote no text on standard output"
# A pipe is written to, and stays a pipe.
mkfifo pipe.pas
cat pipe.pas >piped &
reader=$!
"$zqtext" p.zq pipe.pas 2>err || fail "zqtext p.zq pipe.pas: $(cat err)"
wait "$reader"
[ -p pipe.pas ] && [ "$(cat piped)" = "$text" ] || fail "the pipe was replaced, or the text did not go through it"
# Device nodes (null and full) made here, as root only, on a file system
# that lets them be opened: each is written to and stays a device.
if [ "$(id -u)" = 0 ] && mknod null c 1 3 2>/dev/null && mknod full c 1 7 && : >null 2>/dev/null; then
  check 0 "" "" p.zq null
  check 1 "" "zqtext: full: No space left on device" p.zq full
  [ -c null ] && [ -c full ] || fail "a device node was replaced"
else
  echo "skipped: device nodes (not root, or they cannot be made or opened here)"
fi
leftover=$(ls -A | grep zqtext || true)
[ -z "$leftover" ] || fail "a temporary file was left behind: $leftover"

# Out of memory and a stack that cannot be had, under a limit of the
# process's memory (which the sanitizers' runtimes do not start under): a
# message and status 1, never a crash. A file too deep for the stack the
# limit leaves is refused; a shallow one is written under the same limit.
limit=300000
if (ulimit -v $limit && "$zqtext" --help) >/dev/null 2>&1; then
  (printf 'ZQ'; cat /dev/zero) | (ulimit -v $limit && "$zqtext" - >out 2>err)
  [ "$(cat err)" = "zqtext: (stdin): not enough memory" ] || fail "an endless save file: $(cat err)"
  echo "program deep; var a: array[1..2] of integer; i: integer; begin i := $(printf 'a[%.0s' $(seq 30000))1$(printf ']%.0s' $(seq 30000)) end." >indexes.pas
  "$(dirname "$zqtext")/portel" +s l= indexes.pas indexes.zq >/dev/null 2>&1 || fail "portel indexes.pas failed"
  (ulimit -v $limit && "$zqtext" indexes.zq >out 2>err)
  s=$?
  [ "$s" = 1 ] && grep -q "^zqtext: indexes.zq: no stack of [0-9]* MiB can be had for writing a tree [0-9]* levels deep" err ||
    fail "a tree too deep for the stack: status $s, $(cat err)"
  (ulimit -v $limit && "$zqtext" p.zq >out 2>err) && [ "$(cat out)" = "$text" ] || fail "p.zq under a memory limit: $(cat err)"
else
  echo "skipped: memory limits (a sanitized build)"
fi
exit $failed
