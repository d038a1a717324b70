#!/usr/bin/env bash
# The round trip through zqtext, for one program under one option set:
#   round_trip.sh BIN_DIR SET PROGRAM.pas      (SET: default, t or L)
#   round_trip.sh BIN_DIR SET --generate KILOBYTES SEED
# portel converts the program into Z (a program that does not convert under
# the options is skipped); zqtext writes Z as the text T; portel with the same
# options converts T into Z again, byte for byte; and zqtext of that file is
# T again; zqdump --check accepts both save files. The options that load the default library reconvert T with the
# same library: T declares every library name it uses in the library's hidden
# block, so the reconversion finds them there and copies nothing.
#
# A program whose names the library merge copied reconverts into the same
# tree with the symbols of a table in another order, since the text can only
# declare names in the order the tree holds them (the copies' names stand at
# the head of the program's table in reverse order, each copied table
# reversed by the library reader). For it the two files must be equal up to
# that order.
set -uo pipefail
bin=$(cd "$1" && pwd)
set_name=$2
shift 2
case $set_name in
  default) options=() zqtext_options=() ;;
  t) options=(-t) zqtext_options=(-t) ;;
  L) options=(+L) zqtext_options=() ;;
  *) echo "unknown option set $set_name" >&2; exit 2 ;;
esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/source" "$work/again"
if [ "$1" = --generate ]; then
  "$bin/bench/portel-bench-generate" "$2" "$3" >"$work/source/p.pas" || exit 1
  program=p.pas
else
  # A folder that cannot be entered must not leave the root as the folder
  # that is copied.
  [ -f "$1" ] || { echo "FAIL: no program $1"; exit 1; }
  folder=$(cd "$(dirname "$1")" && pwd) || exit 1
  [ "$folder" != / ] || { echo "FAIL: $1 stands in the root folder, which is not copied"; exit 1; }
  source=$folder/$(basename "$1")
  # The program's folder holds the files it includes.
  cp -R "$(dirname "$source")/." "$work/source/"
  program=$(basename "$source")
fi
cd "$work"
fail() { echo "FAIL: $*"; exit 1; }

if ! (cd source && "$bin/portel" +s "${options[@]}" "$program" ../z.zq </dev/null >/dev/null 2>../portel.err); then
  echo "skipped: the program does not convert under this option set"
  exit 0
fi
"$bin/zqtext" "${zqtext_options[@]}" z.zq t.pas 2>zqtext.err || fail "zqtext failed: $(cat zqtext.err)"
[ -s zqtext.err ] && { echo "zqtext warns:"; cat zqtext.err; }
# The text keeps the program's file name: a program without a name is
# written without a heading, and portel names it after its file again.
cp t.pas "again/$program"
if ! (cd again && "$bin/portel" +s "${options[@]}" "$program" z.zq </dev/null >/dev/null 2>portel.err); then
  # A copied library name that the program declares too stands twice in
  # the program's table, which no text can declare.
  if grep -q "hidden by the program's own" zqtext.err; then
    echo "skipped: a library declaration clashes with the program's own"
    exit 0
  fi
  echo "the text:"; cat -n t.pas | head -200
  fail "the text does not convert: $(cat again/portel.err)"
fi

"$bin/zqdump" --check z.zq again/z.zq >check.out 2>&1 ||
  fail "zqdump --check rejects the save file:
$(sed "s|$work/||" check.out | head -20)"

# A file's tree as zqdump prints it, without serial numbers, with the symbols
# of each table sorted.
normalized() {
  "$bin/zqdump" "$1" | sed -E 's/^( *)#[0-9]+ /\1#/; s/ (N_NAME|N_WITH_FIELD|N_SYMBOL) -?[0-9]+ / \1 /; s/symbols=[0-9]+//' |
    awk '/^ *#/ { print | "sort"; next } { close("sort"); print; fflush() } END { close("sort") }'
}
if ! cmp -s z.zq again/z.zq; then
  "$bin/zqdump" z.zq >z.dump
  if grep -qE 'N_TEXT "portel-loaded (library|unit )' z.dump; then
    if ! diff <(normalized z.zq) <(normalized again/z.zq) >diff.out; then
      echo "the text:"; cat -n t.pas | head -200
      fail "the reconverted tree differs, beyond the order of symbols (original, then reconverted):
$(head -40 diff.out)"
    fi
    echo "equal up to the order of symbols (library merge)"
  else
    echo "the text:"; cat -n t.pas | head -200
    fail "the reconverted file differs (zqdump of the original, then of the reconverted):
$(diff <("$bin/zqdump" z.zq) <("$bin/zqdump" again/z.zq) | head -40)"
  fi
fi
# again/ holds the text under the program's name, which may be t.pas itself.
"$bin/zqtext" --force "${zqtext_options[@]}" again/z.zq again/t.pas 2>/dev/null || fail "zqtext of the reconverted file failed"
cmp -s t.pas again/t.pas || fail "the text is no fixed point:
$(diff t.pas again/t.pas | head -40)"
echo "round trip holds"
