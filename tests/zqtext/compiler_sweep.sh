#!/usr/bin/env bash
# zqtext's texts against a real compiler, for every program of the tests, the
# examples and the fuzz seeds that Free Pascal (fpc -Mtp) compiles: portel
# converts it (the default invocation), the Turbo Pascal source that
# zqtext --tp writes for its save file compiles too, and both programs print
# the same, with the same status, on empty input (a run-time error's code
# addresses aside). For a program without the library's or units' names (no
# block loaded for them, no uses clause) the default text must compile and
# print the same as well, unless it holds switch directives, which the
# default text keeps as comments: then it must compile.
#   compiler_sweep.sh BIN_DIR SOURCE_DIR
#   compiler_sweep.sh BIN_DIR --one PROGRAM.pas   (one program, as the sweep
#                                                  runs them side by side)
# Each save file must pass zqdump --check.
# Each program runs in a copy of its folder, which holds its units and the
# files it reads.
# Free Pascal defines the symbols that Turbo Pascal 7 predefines (VER70,
# MSDOS, CPU86), as portel does, so that both read the same branches.
set -uo pipefail
bin=$(cd "$1" && pwd)
command -v fpc >/dev/null || { echo "FAIL: fpc (Debian package fp-compiler) is not installed"; exit 1; }

# One program: prints "compared", "compared with the default text",
# "compared, the default text compiled", "skipped: ..." or "FAIL: ...".
compare_one() {
  local program=$1 name work side
  name=$(basename "$program")
  work=$(mktemp -d)
  trap 'rm -rf "$work"' RETURN
  for side in original tp text; do mkdir "$work/$side" && cp -R "$(dirname "$program")/." "$work/$side/"; done
  build() { (cd "$work/$1" && timeout 60 fpc -Mtp -dVER70 -dMSDOS -dCPU86 -v0 -oprog "$name" >fpc.out 2>&1) && [ -x "$work/$1/prog" ]; }
  run() {
    (cd "$work/$1" && { timeout 10 ./prog </dev/null >run.out 2>&1; echo "status $?" >>run.out; }) 2>/dev/null
    sed -Ei 's/^(Runtime error [0-9]+) at .*/\1/; /^  \$[0-9A-F]+$/d' "$work/$1/run.out"
  }
  same() { cmp -s "$work/original/run.out" "$work/$1/run.out"; }
  build original || { echo "skipped: fpc compiles no program of it"; return; }
  (cd "$work/original" && "$bin/portel" +s "$name" "$work/z.zq" </dev/null >/dev/null 2>&1) ||
    { echo "skipped: portel does not convert it"; return; }
  "$bin/zqdump" --check "$work/z.zq" >"$work/check.out" 2>&1 ||
    { echo "FAIL: $program: zqdump --check rejects its save file: $(head -3 "$work/check.out")"; return; }
  "$bin/zqtext" --force --tp "$work/z.zq" "$work/tp/$name" 2>/dev/null || { echo "FAIL: $program: zqtext --tp failed"; return; }
  build tp || { echo "FAIL: $program: fpc does not compile the --tp text: $(grep -m3 -E 'Error|Fatal' "$work/tp/fpc.out")"; return; }
  run original
  run tp
  same tp || { echo "FAIL: $program: the --tp text prints something else: $(diff "$work/original/run.out" "$work/tp/run.out" | head -5)"; return; }
  "$bin/zqdump" "$work/z.zq" >"$work/z.dump"
  if grep -qE 'N_TEXT "(portel-loaded |uses )' "$work/z.dump"; then echo "compared"; return; fi
  "$bin/zqtext" --force "$work/z.zq" "$work/text/$name" 2>/dev/null || { echo "FAIL: $program: zqtext failed"; return; }
  build text || { echo "FAIL: $program: fpc does not compile the text: $(grep -m3 -E 'Error|Fatal' "$work/text/fpc.out")"; return; }
  if [ "$(grep -c '{\$' "$work/tp/$name")" != "$(grep -c '{\$' "$work/text/$name")" ]; then
    echo "compared, the default text compiled"
    return
  fi
  run text
  same text || { echo "FAIL: $program: the text prints something else: $(diff "$work/original/run.out" "$work/text/run.out" | head -5)"; return; }
  echo "compared with the default text"
}

if [ "${2:-}" = --one ]; then
  compare_one "$3"
  exit 0
fi
source_dir=$(cd "$2" && pwd)
results=$(find "$source_dir/tests" "$source_dir/examples" "$source_dir/fuzz" -name '*.pas' -print0 | sort -z |
  xargs -0 -n1 -P "$(nproc)" bash "$0" "$bin" --one)
failures=$(grep '^FAIL' <<<"$results")
compared=$(grep -c '^compared' <<<"$results")
with_text=$(grep -c '^compared with the default text' <<<"$results")
unconverted=$(grep -c '^skipped: portel' <<<"$results")
compiled=$(grep -c '^compared, the default text compiled' <<<"$results")
echo "compared $compared programs that fpc compiles with their --tp texts, $with_text of them with their default texts too"
echo "(the default texts of $compiled more, which keep their switch directives as comments, compile)"
echo "($unconverted programs that fpc compiles do not convert)"
[ -z "$failures" ] || { echo "$failures"; exit 1; }
[ "$compared" -gt 0 ] || { echo "FAIL: no program was compared"; exit 1; }
