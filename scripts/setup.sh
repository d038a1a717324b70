#!/usr/bin/env bash
# Installs the Debian packages portel needs to build and test (Free Pascal
# for the check of zqtext against a compiler, groff for the check of the
# manual pages), only those missing.
set -euo pipefail
packages=(cmake ninja-build g++ bison libgtest-dev fp-compiler groff-base)
if [ "${PORTEL_FUZZ:-1}" != 0 ]; then packages+=(clang libclang-rt-14-dev); fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get install -y --no-install-recommends "${missing[@]}" </dev/null ||
  { $sudo apt-get update </dev/null && $sudo apt-get install -y --no-install-recommends "${missing[@]}" </dev/null; }
