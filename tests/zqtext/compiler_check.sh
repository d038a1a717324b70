#!/usr/bin/env bash
# The meaning of a program against a real compiler: Free Pascal (fpc -Mtp)
# compiles the program and the text that zqtext writes for its save file,
# and both must print the same.
#   compiler_check.sh BIN_DIR PROGRAM.pas [STDIN [FILE ...]]
# STDIN is the standard input of both runs (default: none); the FILEs are
# put beside both programs, for those that read files.
# Free Pascal defines the symbols that Turbo Pascal 7 predefines (VER70,
# MSDOS, CPU86), as portel does, so that both read the same branches.
set -uo pipefail
bin=$(cd "$1" && pwd)
program=$2
input=${3:-/dev/null}
shift 2
[ $# -gt 0 ] && shift
command -v fpc >/dev/null || { echo "FAIL: fpc (Debian package fp-compiler) is not installed"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/original" "$work/text"
cp "$program" "$work/original/prog.pas"
for f in "$@"; do cp "$f" "$work/original/"; cp "$f" "$work/text/"; done
input=$(cd "$(dirname "$input")" && pwd)/$(basename "$input")
fail() { echo "FAIL: $*"; exit 1; }

cd "$work/original"
"$bin/portel" +s prog.pas prog.zq </dev/null >/dev/null 2>portel.err || fail "portel: $(cat portel.err)"
"$bin/zqtext" prog.zq ../text/prog.pas || fail "zqtext failed"
for side in original text; do
  cd "$work/$side"
  fpc -Mtp -dVER70 -dMSDOS -dCPU86 -v0 -oprog prog.pas >fpc.out 2>&1 || { cat -n prog.pas | head -100; fail "fpc does not compile the $side: $(cat fpc.out)"; }
  timeout 10 ./prog <"$input" >run.out 2>&1 || fail "the $side fails when run: $(cat run.out)"
done
cd "$work"
cmp -s original/run.out text/run.out || fail "the text prints something else (the program's output, then the text's):
$(diff original/run.out text/run.out | head -20)"
echo "both print the same ($(wc -l <original/run.out) lines)"
