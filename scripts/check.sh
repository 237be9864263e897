#!/usr/bin/env bash
# The checking build, with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer (any report is a failure).
#   scripts/check.sh               build the fuzz targets, run the fuzz smoke
#   scripts/check.sh --build-only  build them only (for scripts/fuzz.sh --hours)
#   scripts/check.sh --suite       build everything, run the whole test suite
#                                  under the sanitizers, then the fuzz smoke
#                                  (the second half of the test command)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TOLVENYX_CHECK_BUILD:-$top/build-check}

# Every report is fatal, also from the art tools the build runs.
source "$top/scripts/sanitizers/environment.sh"
export CCACHE_BASEDIR="$top"
# Debug information names the build folder; left out of the cache key so
# that another clone of the same sources reuses the cached objects.
export CCACHE_NOHASHDIR=1

if [[ ! -f "$build/build.ninja" ]]; then
  launcher=()
  if command -v ccache > /dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DTOLVENYX_SANITIZE=ON -DTOLVENYX_FUZZ=ON "${launcher[@]}"
fi
if [[ "${1:-}" != "--suite" ]]; then
  fuzz_targets=()
  for source in "$top"/fuzz/*.cpp; do
    name=${source##*/}
    [[ "$name" == scratch.cpp ]] || fuzz_targets+=("fuzz_${name%.cpp}")
  done
  cmake --build "$build" --target "${fuzz_targets[@]}"
  [[ "${1:-}" == "--build-only" ]] && exit 0
  exec "$top/scripts/fuzz.sh"
fi
cmake --build "$build"
(cd "$build" && LD_PRELOAD="$sanitizer_preload" ctest --output-on-failure --timeout 600 -j2)
"$top/scripts/fuzz.sh"
