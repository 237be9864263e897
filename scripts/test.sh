#!/usr/bin/env bash
# Builds Tolvenyx and runs every test, then builds it again with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer, runs the whole suite
# there and the fuzz targets' smoke run (scripts/check.sh --suite).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh" --tests
(cd "$top/build" && ctest --output-on-failure --timeout 300 -j2)
"$top/scripts/check.sh" --suite
