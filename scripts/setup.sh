#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks and builds the game into build/.
# Safe to run again: it installs and configures only what is missing.
#   scripts/setup.sh          packages to build and play
#   scripts/setup.sh --tests  also the packages the tests need
# The package lists are scripts/packages/*.txt: play.txt always, every other
# list only with --tests.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build"

lists=("$top/scripts/packages/play.txt")
if [[ "${1:-}" == "--tests" ]]; then
  for f in "$top"/scripts/packages/*.txt; do
    [[ "$f" == "${lists[0]}" ]] || lists+=("$f")
  done
fi
mapfile -t packages < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' "${lists[@]}" | grep -v '^$' | sort -u)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if (( ${#missing[@]} )); then
  echo "Installing: ${missing[*]}"
  sudo=()
  [[ $(id -u) -eq 0 ]] || sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [[ ! -f "$build/build.ninja" ]]; then
  # A compiler cache, where the machine has one, makes rebuilds of other
  # clones quick; paths are taken relative to the clone so clones share it.
  launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}"
fi
export CCACHE_BASEDIR="$top"
# Debug information names the build folder; left out of the cache key so
# that another clone of the same sources reuses the cached objects.
export CCACHE_NOHASHDIR=1
cmake --build "$build"
