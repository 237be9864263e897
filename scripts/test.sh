#!/usr/bin/env bash
# Builds Tolvenyx and runs every test, then the checking build: the suite
# under AddressSanitizer and UndefinedBehaviorSanitizer and the fuzz smoke.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh" --tests
(cd "$top/build" && ctest --output-on-failure --timeout 300 -j2)
# The same suite under the sanitizers, and the fuzz targets' smoke run.
"$top/scripts/check.sh"
