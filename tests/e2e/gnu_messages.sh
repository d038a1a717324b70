#!/usr/bin/env bash
# The layout of --messages=gnu through the real binary, as a table: each
# message at the line and column where the token it speaks of begins, in
# the program, an include file and a unit (named by the paths they were
# opened under), follow-on lines as notes at their message's place, and the
# lines of no place as "portel: note:". Run from the folder above src/.
#   gnu_messages.sh BIN_DIR
set -uo pipefail
export LC_ALL=C
portel=$(cd "$1" && pwd)/portel
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }
cd "$work" && mkdir -p src/inc

# The fixtures, \n between lines.
put() { printf "$2" >"$1"; }
put then-at-line-end.pas 'program p;\nvar i: integer;\nbegin\n  while i > 0 then\n    i := 2\nend.\n'
put semicolon-before-begin.pas 'program p;\nvar i: integer\nbegin\n  i := 1\nend.\n'
put undeclared.pas 'program p;\nvar i: integer;\nbegin\n  i := 1; i := kk\nend.\n'
put src/include.pas 'program p;\nvar i: integer;\n{$I inc\\DEFS.INC}\nbegin\nend.\n'
put src/inc/defs.inc 'const\n  c = ;\n'
put src/tools.pas 'unit tools;\ninterface\nvar v: integer;\nimplementation\nbegin\n  v := 1; v := v +\nend.\n'
put src/unit.pas 'program p;\nuses Tools;\nbegin\nend.\n'
put tabs.pas 'program p;\nvar i: integer;\nbegin\n\ti :=\t\tkk\nend.\n'
put note.pas 'program p;\nvar\n  screen: integer absolute $B800:0;\nbegin\nend.\n'

abort='portel: note: Input aborted due to errors
portel: note: The PORTEL program is intended for Pascal programs that are already
portel: note: correct.  It was not designed to properly handle syntax errors in your program.'

# Each row: the input, then its expected standard error without the abort
# notes, which follow every run that ends in an error ("A" when they do).
while IFS='|' read -r input aborted expected; do
  "$portel" +s l= --messages=gnu "$input" >/dev/null 2>"$work/err"
  expected=$(printf '%b' "$expected")
  [ "$aborted" = A ] && expected="$expected
$abort"
  [ "$(cat "$work/err")" = "$expected" ] || fail "$input: standard error is
$(cat "$work/err")
expected
$expected"
done <<'EOF'
then-at-line-end.pas|A|then-at-line-end.pas:4:15: error: syntax error at or near then\nthen-at-line-end.pas:4:15: error: Malformed statement
semicolon-before-begin.pas|A|semicolon-before-begin.pas:3:1: error: syntax error at or near begin
undeclared.pas||undeclared.pas:4:16: warning: Symbol 'kk' has not been declared
src/include.pas|A|src/inc/defs.inc:2:7: error: syntax error at or near ;
src/unit.pas|A|src/tools.pas:7:1: error: syntax error at or near end\nsrc/tools.pas:7:1: error: Malformed statement\nsrc/unit.pas:2:6: error: Unit 'tools' could not be read: the parse of src/tools.pas failed
tabs.pas||tabs.pas:4:8: warning: Symbol 'kk' has not been declared
note.pas||note.pas:3:35: warning: Absolute variables not allowed in small model ORVEL\nnote.pas:3:35: note: Try the +L option if using LARGE model ORVEL\nportel: note: Program converted despite use of unsupported Turbo Pascal features.\nportel: note: It may be necessary to modify the program before use.
EOF

# The default layout keeps the line the scanner has reached.
"$portel" +s l= then-at-line-end.pas >/dev/null 2>"$work/err"
[ "$(head -n1 "$work/err")" = "(then-at-line-end.pas)5: syntax error at or near then" ] ||
  fail "default layout: $(head -n1 "$work/err")"

exit $failed
