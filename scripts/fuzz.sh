#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs them side by side for a bounded time:
#   bash scripts/fuzz.sh [SECONDS] [TARGET ...]
# SECONDS defaults to 60 a target; the targets are source, library, zqdump
# and zqtext.
# The seeds are the test suite's programs (also with the Turbo Pascal
# library) and the save files converted from them. Each target's corpus grows in build/fuzz/corpus/TARGET from run to
# run; an input that crashes, hangs or exhausts memory is kept in
# build/fuzz/findings/TARGET/ and makes the script fail.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
[ "$seconds" -gt 0 ] || { echo "fuzz.sh: SECONDS must be at least 1" >&2; exit 1; }
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(source library zqdump zqtext)

bash scripts/setup.sh
root=$PWD/build/fuzz
cmake -S . -B "$root" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DPORTEL_FUZZ=ON -DPORTEL_TESTS=OFF >/dev/null
cmake --build "$root" -j "$(nproc)"

# Seeds: every Pascal program of the tests and examples, and its save file.
seeds=$root/seeds
rm -rf "$seeds"
mkdir -p "$seeds/source" "$seeds/savefile"
while IFS= read -r -d '' f; do
  cp "$f" "$seeds/source/$(sha1sum "$f" | cut -c1-16).pas"
done < <(find tests examples lib bench fuzz -type f -name '*.pas' -print0 2>/dev/null)
for f in "$seeds"/source/*.pas; do
  "$root/portel" +s l= "i=$f" "o=$seeds/savefile/$(basename "$f" .pas).zq" </dev/null >/dev/null 2>&1 || true
  # The same program once more behind the byte that makes the source target
  # convert it with the Turbo Pascal library.
  { printf '\010'; cat "$f"; } >"${f%.pas}-turbolib.pas"
done
while IFS= read -r -d '' f; do cp "$f" "$seeds/savefile/"; done < <(find tests lib -type f -name '*.zq' -print0 2>/dev/null)
[ -f "$root/turbolib.zq" ] && cp "$root/turbolib.zq" "$seeds/savefile/"

declare -A seed_kind=([source]=source [library]=savefile [zqdump]=savefile [zqtext]=savefile)
pids=()
for t in "${targets[@]}"; do
  [ -n "${seed_kind[$t]:-}" ] || { echo "unknown fuzz target: $t" >&2; exit 1; }
  mkdir -p "$root/corpus/$t" "$root/findings/$t" "$root/run/$t"
  # Include directives of the fuzzed sources name these files.
  cp fuzz/include/* "$root/run/$t/"
  dict=()
  [ -f "fuzz/$t.dict" ] && dict=("-dict=$PWD/fuzz/$t.dict")
  (cd "$root/run/$t" && exec "$root/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
     -print_final_stats=1 -artifact_prefix="$root/findings/$t/" "${dict[@]}" \
     "$root/corpus/$t" "$seeds/${seed_kind[$t]}" </dev/null >"$root/$t.log" 2>&1) &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz $t: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$root/$t.log" | grep -o '[0-9]*$') runs, no finding"
  else
    failed=1
    echo "fuzz $t: FINDING (log: $root/$t.log, input in $root/findings/$t/)"
    grep -E -A30 '^==[0-9]+==ERROR|fuzz finding|SUMMARY' "$root/$t.log" | head -60
  fi
done
exit $failed
