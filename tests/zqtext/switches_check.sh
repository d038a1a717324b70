#!/usr/bin/env bash
# Turbo Pascal's switches through the Turbo Pascal source: portel keeps every
# directive but {$I} as a comment, and zqtext --tp writes a comment that is a
# switch as the directive again. The --tp text must hold each LINES (a
# directive, or lines in a row), indentation and a closing ";" aside; Free
# Pascal (fpc -Mtp) compiles the program and the text; both end with STATUS
# (a run-time error's number, or 0) and print the same, a run-time error's
# code addresses aside.
#   switches_check.sh BIN_DIR PROGRAM.pas STATUS LINES...
set -uo pipefail
bin=$(cd "$1" && pwd)
program=$2
status=$3
shift 3
command -v fpc >/dev/null || { echo "FAIL: fpc (Debian package fp-compiler) is not installed"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/original" "$work/text"
cp "$program" "$work/original/prog.pas"
fail() { echo "FAIL: $*"; exit 1; }

cd "$work/original"
"$bin/portel" +s prog.pas prog.zq </dev/null >/dev/null 2>portel.err || fail "portel: $(cat portel.err)"
"$bin/zqtext" --tp prog.zq ../text/prog.pas || fail "zqtext --tp failed"
text=$'\n'$(sed 's/^ *//; s/;$//' ../text/prog.pas)$'\n'
for lines in "$@"; do
  [[ $text == *$'\n'"$lines"$'\n'* ]] || fail "the --tp text does not hold $lines:
$(cat -n ../text/prog.pas)"
done
for side in original text; do
  cd "$work/$side"
  fpc -Mtp -dVER70 -dMSDOS -dCPU86 -v0 -oprog prog.pas >fpc.out 2>&1 || fail "fpc does not compile the $side: $(cat fpc.out)"
  timeout 10 ./prog </dev/null >run.out 2>&1
  ended=$?
  [ "$ended" = "$status" ] || fail "the $side ends with status $ended, not $status: $(cat run.out)"
  sed -Ei 's/^(Runtime error [0-9]+) at .*/\1/; /^  \$[0-9A-F]+$/d' run.out
done
cd "$work"
cmp -s original/run.out text/run.out || fail "the text prints something else (the program's output, then the text's):
$(diff original/run.out text/run.out | head -20)"
echo "both print the same ($(wc -l <original/run.out) lines) and end with status $status"
