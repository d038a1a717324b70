#!/usr/bin/env bash
# Builds portel and runs the whole test suite twice: a plain build, and a build
# under AddressSanitizer + UndefinedBehaviorSanitizer.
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
echo "all tests passed (plain and sanitized)"
