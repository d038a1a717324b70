#!/usr/bin/env bash
# portel's command line through the real binary, as tables of cases: the
# derived output names, the outputs that are refused since they would destroy
# a source, options wherever they stand and "--", inputs that are no files,
# the reasons after "Can't open", and the temporary file of a run ended by a
# signal.
#   command_line.sh BIN_DIR
set -uo pipefail
export LC_ALL=C
portel=$(cd "$1" && pwd)/portel
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }
program='program p;\nbegin\nend.\n'
usage='use: portel [+silent] [+listing] [-turbo] [l=library] [+Large] [u=folder] [d=symbol] [--messages=gnu] [i=]textfile [[o=]file.zq]'

# A fresh folder $work/run holding p.pas, made the current one.
fresh() {
  cd "$work" && rm -rf run && mkdir run && cd run && printf "$program" >p.pas
}
# The files below the current folder, one a line.
files() { find . -type f -printf '%P\n' | sort; }
# Runs portel with the arguments, standard input from $stdin; sets status,
# out and err.
stdin=/dev/null
run() {
  timeout 10 "$portel" "$@" <"$stdin" >"$work/out" 2>"$work/err"
  status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}
expect() { # what expected-status expected-stderr
  [ "$status" = "$2" ] || fail "$1: status $status, expected $2 (stderr: $err)"
  [ "$err" = "$3" ] || fail "$1: standard error is
$err
expected
$3"
}

# ---- The output name: the input's name after its last '/' up to its first
# '.', then .zq, in the input's folder. Each row: the folder to run in, the
# input as given, the output portel names.
while read -r cwd input output; do
  fresh
  mkdir -p "$cwd" "$(dirname "$cwd/$input")"
  printf "$program" >"$cwd/$input"
  before=$(files)
  (cd "$cwd" && run l= "$input"; echo "$status" >"$work/status")
  status=$(cat "$work/status")
  [ "$status" = 0 ] || fail "$input: status $status"
  [ "$(cat "$work/out")" = "PORTEL Version 1.3.1 (Small)
input file '$input', output file '$output'" ] || fail "$input: banner $(cat "$work/out")"
  written=$(realpath -m --relative-to=. "$cwd/$output")
  [ "$(files)" = "$(printf '%s\n' $before "$written" | sort)" ] || fail "$input: wrote $(files), expected $written"
done <<'EOF'
. count.pas count.zq
. ./count.pas ./count.zq
. v1.2/count.pas v1.2/count.zq
sub ../count.pas ../count.zq
. a.b.c a.zq
. src.d/a.b.c src.d/a.zq
. noext noext.zq
. dir.d/noext dir.d/noext.zq
EOF

# An absolute input name, and standard input: "-" gives -.zq, a bare i= .zq.
fresh
mkdir abs && printf "$program" >abs/x.pas
run l= "$work/run/abs/x.pas"
[ "$status" = 0 ] && [ -f abs/x.zq ] || fail "absolute name: status $status, files $(files)"
for row in "i=- -.zq" "i= .zq"; do
  set -- $row
  fresh
  stdin=p.pas run l= "$1"
  [ "$status" = 0 ] && [ -f "$2" ] || fail "$1: status $status, files $(files), expected $2"
done

# ---- Outputs refused: a message naming the file, status 1, nothing written,
# the file as it was. Each row: the arguments after "+s l=", the output they
# name, the file that must stay as it was, and the reason.
while IFS='|' read -r args output kept reason; do
  fresh
  printf 'program b;\nbegin\nend.\n' >b.pas
  printf 'notes\n' >notes.txt
  printf 'ZQ version=4 flags=0 intsize=2 builtins=216 symbols=0\nN_PROGRAM\n' >listing.txt
  printf 'ZQ\004\000\000\000\002\000' >cut.zq
  ln p.pas hard.pas
  ln -s b.pas link.zq
  cp "$kept" "$work/kept"
  before=$(files)
  stdin=/dev/null
  [ "${args#i=-}" != "$args" ] && stdin=p.pas
  run +s l= $args
  expect "$args" 1 "Can't write $output: $reason"
  cmp -s "$kept" "$work/kept" || fail "$args: $kept changed"
  [ "$(files)" = "$before" ] || fail "$args: files are $(files)"
done <<'EOF'
p.pas p.pas|p.pas|p.pas|it is the input file
p.pas ./p.pas|./p.pas|p.pas|it is the input file
./p.pas hard.pas|hard.pas|p.pas|it is the input file
i=- o=p.pas|p.pas|p.pas|it is the input file
p.pas b.pas|b.pas|b.pas|it exists and is not a save file
o=notes.txt p.pas|notes.txt|notes.txt|it exists and is not a save file
p.pas link.zq|link.zq|b.pas|it exists and is not a save file
p.pas listing.txt|listing.txt|listing.txt|it exists and is not a save file
p.pas cut.zq|cut.zq|cut.zq|it exists and is not a save file
EOF

# An existing save file is replaced, and so is an empty file.
fresh
run +s l= p.pas old.zq && cp old.zq "$work/kept"
printf 'program q;\nbegin\nend.\n' >q.pas
run +s l= q.pas old.zq
expect "existing save file" 0 ""
cmp -s old.zq "$work/kept" && fail "existing save file: not replaced"
: >empty.zq
run +s l= p.pas empty.zq
expect "empty file" 0 ""
cmp -s empty.zq "$work/kept" || fail "empty file: not replaced by the save file of p.pas"

# ---- Options wherever they stand, and "--". Each row: the arguments, the
# expected first line of standard output, the files afterwards.
while IFS='|' read -r args first written; do
  fresh
  printf "$program" >-x.pas
  run $args
  expect "$args" 0 ""
  [ "$(echo "$out" | head -n1)" = "$first" ] || fail "$args: standard output begins $(echo "$out" | head -n1)"
  [ "$(files | tr '\n' ' ')" = "$written" ] || fail "$args: files are $(files | tr '\n' ' ')"
done <<'EOF'
l= p.pas +L|PORTEL Version 1.3.1 (Large)|-x.pas p.pas p.zq 
l= p.pas out.zq +L|PORTEL Version 1.3.1 (Large)|-x.pas out.zq p.pas 
l= p.pas +s out.zq||-x.pas out.zq p.pas 
l= p.pas +listing +s|(p.pas)   1	program p;|-x.pas p.pas p.zq 
l= p.pas --version|PORTEL Version 1.3.1|-x.pas p.pas 
l= -- -x.pas|PORTEL Version 1.3.1 (Small)|-x.pas -x.zq p.pas 
+s l= -- -x.pas +L||+L -x.pas p.pas 
+s l= p.pas -- -L||-L -x.pas p.pas 
EOF
# A layout that portel lacks is an invalid option, wherever it stands.
fresh
run +s l= p.pas --messages=xml
expect "--messages=xml" 1 "Invalid option --messages=xml
(p.pas)4: 
Input aborted due to errors
The PORTEL program is intended for Pascal programs that are already
correct.  It was not designed to properly handle syntax errors in your program."
[ "$(files)" = "p.pas" ] || fail "--messages=xml: files are $(files)"
# ---- Names and usage errors. Each row: the arguments after "+s l=", the
# expected status, the expected standard error (\n between lines, U for the
# usage line), the files afterwards. The folder holds p.pas, b.pas and
# -x.pas.
while IFS='|' read -r args expected_status message written; do
  fresh
  printf 'program b;\nbegin\nend.\n' >b.pas
  printf "$program" >-x.pas
  run +s l= $args
  message=$(printf '%b' "$message")
  expect "$args" "$expected_status" "${message//U/$usage}"
  [ "$(files | tr '\n' ' ')" = "$written" ] || fail "$args: files are $(files | tr '\n' ' ')"
done <<'EOF'
p.pas o=out.zq|0||-x.pas b.pas out.zq p.pas 
o=out.zq p.pas|0||-x.pas b.pas out.zq p.pas 
p.pas d=X o=out.zq|0||-x.pas b.pas out.zq p.pas 
-- p.pas o=x.zq|0||-x.pas b.pas o=x.zq p.pas 
p.pas -- o=x.zq|0||-x.pas b.pas o=x.zq p.pas 
-- i=p.pas|2|Can't open i=p.pas: No such file or directory|-x.pas b.pas p.pas 
i=p.pas b.pas|2|Two input files: i=p.pas and b.pas\nU|-x.pas b.pas p.pas 
p.pas i=b.pas|2|Two input files: p.pas and i=b.pas\nU|-x.pas b.pas p.pas 
i=p.pas i=b.pas|2|Two input files: i=p.pas and i=b.pas\nU|-x.pas b.pas p.pas 
p.pas x.zq o=y.zq|2|Two output files: x.zq and o=y.zq\nU|-x.pas b.pas p.pas 
o=x.zq o=y.zq p.pas|2|Two output files: o=x.zq and o=y.zq\nU|-x.pas b.pas p.pas 
p.pas b.zq c.zq|1|A third name: c.zq (after the input and the output)\nU|-x.pas b.pas p.pas 
-- p.pas b.zq -L|1|A third name: -L (after the input and the output)\nU|-x.pas b.pas p.pas 
o=x.zq|1|No input file\nU|-x.pas b.pas p.pas 
-x.pas|1|Invalid option -x.pas\nNo input file\nU|-x.pas b.pas p.pas 
EOF
# Options that portel lacks are named whole, wherever they stand; the
# source is still read, then the run is abandoned. Each row: the arguments
# after "+s l=" and the option named.
abort='Input aborted due to errors
The PORTEL program is intended for Pascal programs that are already
correct.  It was not designed to properly handle syntax errors in your program.'
while IFS='|' read -r args bad; do
  fresh
  run +s l= $args
  expect "$args" 1 "Invalid option $bad
(p.pas)4: 
$abort"
  [ "$(files)" = "p.pas" ] || fail "$args: files are $(files)"
done <<'EOF'
--verbose p.pas|--verbose
p.pas --messages|--messages
p.pas +x|+x
p.pas +xyz|+xyz
p.pas -|-
EOF

# ---- --help prints the page wherever it stands, on standard output: the
# usage line first, a line for each option of the usage line, the exit
# statuses, and the manual page last. Nothing is read or written.
for args in "--help" "+s l= p.pas --help" "--help p.pas"; do
  fresh
  run $args
  expect "$args" 0 ""
  [ "$(echo "$out" | head -n1)" = "$usage" ] || fail "$args: the page begins $(echo "$out" | head -n1)"
  for option in +s +l +L -L -t i= o= l= u= d= --messages=gnu --help --version; do
    echo "$out" | grep -q -- "^  $option" || fail "$args: no line for $option"
  done
  echo "$out" | grep -q '^Exit status: 0 ' || fail "$args: no exit statuses"
  [ "$(echo "$out" | tail -n1)" = "See portel(1)." ] || fail "$args: the page ends $(echo "$out" | tail -n1)"
  [ "$(files)" = "p.pas" ] || fail "$args: files are $(files)"
done

# ---- Inputs that are no files, and the reasons after "Can't open". Each
# row: the arguments after "l=", the expected status and standard error.
fresh
mkfifo pipe.pas
mkdir folder.pas
printf "$program" >secret.pas && chmod 000 secret.pas
mkdir locked && chmod 555 locked
run +s l= p.pas && cp p.zq readonly.zq && chmod 444 readonly.zq
while IFS='|' read -r args expected_status message; do
  case "$args" in
    *secret*|*locked*|*readonly*) [ "$(id -u)" = 0 ] && continue ;;  # root may read and write anything
  esac
  run +s l= $args
  expect "$args" "$expected_status" "$message"
done <<'EOF'
/dev/zero|2|Can't open /dev/zero: Is a device
pipe.pas|2|Can't open pipe.pas: Is a pipe
folder.pas|2|Can't open folder.pas: Is a directory
missing.pas|2|Can't open missing.pas: No such file or directory
secret.pas|2|Can't open secret.pas: Permission denied
p.pas no-folder/p.zq|255|Can't open no-folder/p.zq: No such file or directory
p.pas locked/p.zq|255|Can't open locked/p.zq: Permission denied
p.pas readonly.zq|255|Can't open readonly.zq: Permission denied
EOF
chmod 644 secret.pas

# ---- A run ended by a signal leaves no temporary file. The temporary file
# exists while the save file is written: a save file larger than the limit on
# file sizes has the system end the run with SIGXFSZ then (no core file).
fresh
{ echo 'program big;'; echo 'var'; for i in $(seq 300); do echo "  variable_$i: integer;"; done; echo 'begin'; echo 'end.'; } >big.pas
{ (ulimit -c 0 && ulimit -f 4 && exec "$portel" +s l= big.pas big.zq >/dev/null 2>&1); } 2>/dev/null
status=$?
[ "$status" = $((128 + $(kill -l XFSZ))) ] || fail "SIGXFSZ: status $status"
[ "$(files | tr '\n' ' ')" = "big.pas p.pas " ] || fail "SIGXFSZ: files are $(files | tr '\n' ' ')"
# A conversion of standard input waits for the pipe's writer until the signal
# ends it, with the signal's status and nothing written.
for signal in TERM HUP; do
  fresh
  mkfifo in.pipe
  exec 3<>in.pipe
  "$portel" +s l= i=- o=out.zq <in.pipe >/dev/null 2>&1 &
  pid=$!
  printf 'program p;\n' >&3
  sleep 0.3
  kill -s "$signal" "$pid"
  # A signal that the test was started with ignored stays ignored: no wait
  # for ever.
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -s KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  status=$?
  exec 3>&-
  [ "$status" = $((128 + $(kill -l "$signal"))) ] || fail "SIG$signal: status $status"
  [ "$(files)" = "p.pas" ] || fail "SIG$signal: files are $(files)"
done

exit $failed
