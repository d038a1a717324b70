#!/usr/bin/env bash
# Builds the release portel (scripts/release.sh) and runs the benchmark on
# generated programs of about 0.1 to 3 MB, then on programs of nested scopes
# 1000 to 8000 deep, each converted RUNS times (default 7):
#   bash scripts/bench.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/release.sh >/dev/null
dir=build/release
mkdir -p "$dir/programs"
files=()
for kb in 100 300 1000 2000 4000; do
  f=$dir/programs/bench-$kb.pas
  "$dir/bench/portel-bench-generate" $kb >"$f"
  files+=("$f")
done
"$dir/bench/portel-bench" "${1:-7}" "$dir/portel" "$dir/out.zq" "${files[@]}"
nested=()
for depth in 1000 2000 4000 8000; do
  f=$dir/programs/nested-$depth.pas
  "$dir/bench/portel-bench-generate" --nested $depth >"$f"
  nested+=("$f")
done
echo
echo "nested scopes, 1000 to 8000 deep:"
"$dir/bench/portel-bench" "${1:-7}" "$dir/portel" "$dir/out.zq" "${nested[@]}"
