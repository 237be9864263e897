#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks and builds the game into build/.
# Safe to run again: it installs and configures only what is missing.
#   scripts/setup.sh          packages to build and play
#   scripts/setup.sh --tests  also the packages the tests need
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build"

packages=(g++ cmake ninja-build pkg-config libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
          libsdl2-ttf-dev libxmp-dev libcurl4-openssl-dev libcairo2-dev fonts-comic-neue)
if [[ "${1:-}" == "--tests" ]]; then
  packages+=(libgtest-dev libgmock-dev xvfb xauth x11-utils xdotool openbox python3)
fi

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
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build"
