#!/usr/bin/env bash
# Builds portel and runs the whole test suite twice: a plain build, and a build
# under AddressSanitizer + UndefinedBehaviorSanitizer; then a bounded run of
# every fuzz target (FUZZ_SECONDS each, default 60, side by side; 0 skips
# it), which fails the test command when a target finds an input that crashes.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
for variant in plain asan; do
  dir=build/$variant
  flags=()
  [ $variant = asan ] && flags=(-DPORTEL_SANITIZE=ON)
  cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
done
if [ "${FUZZ_SECONDS:-60}" -gt 0 ]; then
  bash scripts/fuzz.sh "${FUZZ_SECONDS:-60}"
  echo "all tests passed (plain and sanitized) and no fuzz target found a crash"
else
  echo "all tests passed (plain and sanitized)"
fi
