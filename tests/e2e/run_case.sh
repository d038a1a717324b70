#!/usr/bin/env bash
# Runs one end-to-end case through the real binaries and compares the results.
#
# A case is a folder under tests/e2e/cases holding:
#   args       the command line after "portel", one argument a line (required)
#   in/        files copied into a fresh working folder before the run
#   examples   programs of the examples/ folder, one a line, copied there too
#   libraries  Pascal sources of in/, one a line, each converted first into
#              a library of the same name ending in .zq (portel +silent l=
#              NAME.pas NAME.zq); the case fails when one does not convert
#   stdin      standard input (default: empty)
#   env        NAME=VALUE lines; $WORK in a value is the working folder
#   cwd        a folder below the working folder to run in
#   status     the expected exit status (default 0)
#   stdout     the expected standard output (default: empty)
#   stderr     the expected standard error (default: empty)
#   exists     files that must exist afterwards, one a line
#   absent     files that must not exist afterwards, one a line
#   tree.NAME  the expected zqdump output for the file NAME of the working folder
#   outline.NAME  the expected outline of the hidden blocks in that output
#              (tests/e2e/outline.awk: each block, its text, and per element
#              its node type and first declared name)
# Every save file the case writes (its libraries too) must pass zqdump --check.
set -uo pipefail
case_dir=$(cd "$1" && pwd)
bin_dir=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -d "$case_dir/in" ] && cp -R "$case_dir/in/." "$work/"
if [ -f "$case_dir/examples" ]; then
  examples_dir=$(cd "$(dirname "$0")/../../examples" && pwd)
  while IFS= read -r example || [ -n "$example" ]; do cp "$examples_dir/$example" "$work/"; done <"$case_dir/examples"
fi
run_dir=$work
[ -f "$case_dir/cwd" ] && run_dir="$work/$(head -n1 "$case_dir/cwd")"
# The save files the case brings, so that only those it writes are checked.
save_files() { find "$work" -name '*.zq' -type f -exec cksum {} + | sort; }
brought=$(save_files)

if [ -f "$case_dir/libraries" ]; then
  while IFS= read -r source || [ -n "$source" ]; do
    if ! (cd "$work" && "$bin_dir/portel" +silent l= "$source" "${source%.pas}.zq" >"$work/.library-out" 2>&1); then
      echo "FAIL: library $source does not convert:"
      cat "$work/.library-out"
      exit 1
    fi
  done <"$case_dir/libraries"
  rm -f "$work/.library-out"
fi

args=()
while IFS= read -r line || [ -n "$line" ]; do args+=("$line"); done <"$case_dir/args"

envs=()
if [ -f "$case_dir/env" ]; then
  while IFS= read -r line || [ -n "$line" ]; do envs+=("${line//\$WORK/$work}"); done <"$case_dir/env"
fi
stdin=/dev/null
[ -f "$case_dir/stdin" ] && stdin="$case_dir/stdin"

(cd "$run_dir" && env "${envs[@]}" "$bin_dir/portel" "${args[@]}" <"$stdin" >"$work/.stdout" 2>"$work/.stderr")
status=$?

failed=0
fail() { echo "FAIL: $*"; failed=1; }
expected_status=0
[ -f "$case_dir/status" ] && expected_status=$(head -n1 "$case_dir/status")
[ "$status" = "$expected_status" ] || fail "exit status $status, expected $expected_status"

compare() { # expected-file actual-file label
  local expected=$1
  [ -f "$expected" ] || expected=/dev/null
  if ! cmp -s "$expected" "$2"; then
    fail "$3 differs (expected, then actual):"
    diff <(cat -A "$expected") <(cat -A "$2") | head -40
  fi
}
compare "$case_dir/stdout" "$work/.stdout" stdout
compare "$case_dir/stderr" "$work/.stderr" stderr

if [ -f "$case_dir/exists" ]; then
  while IFS= read -r f; do [ -e "$run_dir/$f" ] || fail "$f does not exist"; done <"$case_dir/exists"
fi
if [ -f "$case_dir/absent" ]; then
  while IFS= read -r f; do [ ! -e "$run_dir/$f" ] || fail "$f exists"; done <"$case_dir/absent"
fi
written=()
while IFS= read -r line; do
  [ -n "$line" ] && written+=("${line#* * }")
done < <(comm -13 <(echo "$brought") <(save_files))
if [ ${#written[@]} -gt 0 ] && ! "$bin_dir/zqdump" --check "${written[@]}" >"$work/.check" 2>&1; then
  fail "zqdump --check rejects what the case wrote:"
  sed "s|$work/||" "$work/.check" | head -20
fi
for tree in "$case_dir"/tree.*; do
  [ -e "$tree" ] || continue
  name=${tree##*/tree.}
  "$bin_dir/zqdump" "$run_dir/$name" >"$work/.tree" 2>&1 || fail "zqdump $name failed"
  compare "$tree" "$work/.tree" "tree of $name"
done
for outline in "$case_dir"/outline.*; do
  [ -e "$outline" ] || continue
  name=${outline##*/outline.}
  "$bin_dir/zqdump" "$run_dir/$name" >"$work/.tree" 2>&1 || fail "zqdump $name failed"
  awk -f "$(dirname "$0")/outline.awk" "$work/.tree" >"$work/.outline"
  compare "$outline" "$work/.outline" "outline of $name"
done
exit $failed
