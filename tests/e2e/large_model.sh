#!/usr/bin/env bash
# Turbo Pascal 4 to 7's System names in the LARGE model (+L), which loads a
# library of its own: declared as in the small model, so a program that uses
# them converts with the same notes and to the same bytes in either model;
# a program that uses none converts as without a library.
#   large_model.sh BIN_DIR
set -uo pipefail
export LC_ALL=C
bin=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }
cd "$work"

word="Word is ORVEL's integer here: values above 32767 overflow"
longint="LongInt is ORVEL's integer here: values outside -32768..32767 overflow"
# Each row: the program (\n between lines), then its standard error under +L
# (\n between lines).
while IFS='|' read -r program expected; do
  printf "$program" >p.pas
  "$bin/portel" +s +L p.pas large.zq 2>err
  status=$?
  expected=$(printf '%b' "${expected//WORD/$word}")
  expected=${expected//LONGINT/$longint}
  [ "$status" = 0 ] || fail "$program: status $status"
  [ "$(cat err)" = "$expected" ] || fail "$program: standard error is
$(cat err)
expected
$expected"
  "$bin/portel" +s p.pas small.zq 2>/dev/null
  cmp -s small.zq large.zq || fail "$program: the LARGE model's save file differs from the small model's"
done <<'EOF'
program p;\nvar w: Word; l: LongInt; a: array[1..5] of integer;\nbegin\n  Inc(w); Inc(l, 2);\n  w := High(a); Dec(w, Low(a))\nend.\n|(p.pas)2: WORD\n(p.pas)2: LONGINT
program p;\nvar s: ShortInt; d: Double; e: Extended; c: Comp; g: Single;\nbegin\n  s := High(s); d := 1.5\nend.\n|
program p;\nvar f: text; b: array[1..64] of char;\nbegin\n  SetTextBuf(f, b, 64);\n  RunError(3)\nend.\n|
program p;\nbegin\n  writeln(1)\nend.\n|
EOF

# A program that uses none of them converts as without a library.
printf 'program p;\nvar i: integer;\nbegin\n  for i := 1 to 3 do writeln(i)\nend.\n' >p.pas
"$bin/portel" +s +L p.pas large.zq && "$bin/portel" +s +L l= p.pas none.zq || fail "plain program: status $?"
cmp -s none.zq large.zq || fail "plain program: the LARGE model's library changed its save file"

exit $failed
