#!/usr/bin/env bash
# Builds portel (and its Turbo Pascal library), converts the bundled example and shows the tree of its save file.
set -euo pipefail
cd "$(dirname "$0")/.."
PORTEL_FUZZ=0 bash scripts/setup.sh
cmake -S . -B build/plain -G Ninja >/dev/null
cmake --build build/plain -j "$(nproc)"
build/plain/portel examples/sieve.pas build/plain/sieve.zq
build/plain/zqdump build/plain/sieve.zq
