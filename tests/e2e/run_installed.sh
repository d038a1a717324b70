#!/usr/bin/env bash
# Runs end-to-end cases through an installed portel: configures a fresh
# build of the source tree for one prefix, installs it under another one (as
# `cmake --install BUILD --prefix ~/.local` does), and runs the cases with the
# installed binaries, which find the default library and the standard units
# in the data folder beside their own bin folder. The configured prefix is
# never created, so nothing can be found there.
#   run_installed.sh SOURCE_DIR CASE_DIR [CXX_COMPILER [MORE_CASE_DIR ...]]
set -euo pipefail
source_dir=$(cd "$1" && pwd)
case_dir=$(cd "$2" && pwd)
more_cases=("${@:4}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

config=(-S "$source_dir" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPORTEL_TESTS=OFF
        -DCMAKE_INSTALL_PREFIX="$work/configured-prefix")
[ $# -ge 3 ] && config+=(-DCMAKE_CXX_COMPILER="$3")
cmake "${config[@]}" >"$work/log" 2>&1 || { cat "$work/log"; exit 1; }
cmake --build "$work/build" >>"$work/log" 2>&1 || { cat "$work/log"; exit 1; }
cmake --install "$work/build" --prefix "$prefix" >>"$work/log" 2>&1 || { cat "$work/log"; exit 1; }
[ ! -e "$work/configured-prefix" ] || { echo "FAIL: the install wrote into the configured prefix"; exit 1; }
# Only the installed tree may supply the library: no ORVDIR.
unset ORVDIR

for f in bin/portel bin/zqdump bin/zqtext share/portel/turbolib.zq share/portel/turbolarge.zq share/portel/{crt,dos,printer,graph}.pas \
         share/man/man1/{portel,zqdump,zqtext}.1; do
  [ -f "$prefix/$f" ] || { echo "FAIL: $f is not installed"; exit 1; }
done
# The library must be found in the data folder, not beside the executable.
[ ! -e "$prefix/bin/turbolib.zq" ] || { echo "FAIL: turbolib.zq is installed beside portel"; exit 1; }

bash "$(dirname "$0")/run_case.sh" "$case_dir" "$prefix/bin"
for more in "${more_cases[@]}"; do bash "$(dirname "$0")/run_case.sh" "$more" "$prefix/bin"; done
