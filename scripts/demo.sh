#!/usr/bin/env bash
# Builds portel and converts the bundled example.
set -euo pipefail
cd "$(dirname "$0")/.."
PORTEL_FUZZ=0 bash scripts/setup.sh
cmake -S . -B build/plain -G Ninja >/dev/null
cmake --build build/plain -j "$(nproc)"
cd examples
../build/plain/portel l= sieve.pas
