#!/usr/bin/env bash
# The checking build, with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer (any report is a failure).
#   scripts/check.sh               build the fuzz targets, run the fuzz smoke
#                                  (the second half of the test command)
#   scripts/check.sh --build-only  build them only (for scripts/fuzz.sh --hours)
#   scripts/check.sh --suite       build everything, run the whole test suite
#                                  under the sanitizers, then the fuzz smoke
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TOLVENYX_CHECK_BUILD:-$top/build-check}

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

# Every report is fatal.

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

(cd "$build" && ctest --output-on-failure --timeout 600 -j2)
"$top/scripts/fuzz.sh"
