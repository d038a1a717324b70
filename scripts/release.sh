#!/usr/bin/env bash
# Builds the optimised portel in build/release with profile-guided
# optimisation: a first build records where a conversion spends its time on
# training programs (the examples, and a generated program that the
# benchmark does not measure), a second build uses that record. Everything is
# linked in, which spares every run the loading of libraries.
#   bash scripts/release.sh
# Then `cmake --install build/release --prefix PREFIX` installs it.
set -euo pipefail
cd "$(dirname "$0")/.."
PORTEL_FUZZ=0 bash scripts/setup.sh
dir=build/release
configure() {
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPORTEL_TESTS=OFF -DPORTEL_PROFILE="$1" \
    -DCMAKE_EXE_LINKER_FLAGS=-static >/dev/null
}
rm -rf "$dir/profile"
configure generate
cmake --build "$dir" -j "$(nproc)" >/dev/null
training=$dir/training
mkdir -p "$training"
"$dir/bench/portel-bench-generate" 500 7 >"$training/generated.pas"
for f in examples/*.pas "$training/generated.pas"; do
  "$dir/portel" +silent "$f" "$training/out.zq" >/dev/null 2>&1 || true
  "$dir/portel" +silent +Large l= "$f" "$training/out.zq" >/dev/null 2>&1 || true
done
configure use
cmake --build "$dir" -j "$(nproc)" >/dev/null
echo "built $dir/portel"
