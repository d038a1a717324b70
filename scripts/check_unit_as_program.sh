#!/usr/bin/env bash
# Checks a unit of lib/ before portel reads units: turns it into the program
# that means the same (the heading a program heading, the interface headings
# forward declarations, the initialization part or an empty one the body) and
# converts that with the given portel three ways: small model with the
# default library, small model with no library, and the large model. Each run
# must end with status 0 and write nothing on standard error.
#   scripts/check_unit_as_program.sh build/plain/portel lib/crt.pas [keep.pas]
set -uo pipefail
portel=$1
unit=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
name=$(basename "$unit" .pas)
program=${3:-$work/$name.pas}
python3 - "$unit" "$program" <<'PY'
import re, sys
text = open(sys.argv[1]).read()
text = re.sub(r'(?im)^unit\s+(\w+)\s*;', r'program \1;', text, count=1)
text = re.sub(r'(?im)^uses\s+[^;]*;', '', text)
head, rest = re.split(r'(?im)^interface\s*$', text, maxsplit=1)
interface, implementation = re.split(r'(?im)^implementation\s*$', rest, maxsplit=1)

def forward(match):
    return match.group(0) + ' forward;'
# An interface heading: procedure or function at the start of a line up to
# the semicolon that ends it (outside the parameter list).
interface = re.sub(r'(?im)^(procedure|function)\b(\([^)]*\)|[^;(])*;', forward, interface)
lines = implementation.split('\n')
last_end = max(i for i, l in enumerate(lines) if re.match(r'(?i)^end\.', l))
begins = [i for i, l in enumerate(lines[:last_end]) if re.match(r'(?i)^begin\b', l)]
ends = [i for i, l in enumerate(lines[:last_end]) if re.match(r'(?i)^end;', l)]
if not begins or (ends and max(ends) > max(begins)):
    lines[last_end] = 'begin\nend.'
open(sys.argv[2], 'w').write(head + interface + '\n'.join(lines))
PY
status=0
run() { # label, portel arguments...
  local label=$1; shift
  "$portel" "$@" "$program" "$work/out.zq" >"$work/out" 2>"$work/err"
  local rc=$?
  if [ $rc -ne 0 ] || [ -s "$work/err" ]; then
    echo "FAIL ($label): status $rc"; cat "$work/out" "$work/err"; status=1
  fi
}
run "small model, default library" +s
run "small model, no library" +s l=
run "large model" +s +L
[ $status -eq 0 ] && echo "ok: $unit"
exit $status
