#!/usr/bin/env bash
# Builds Tolvenyx and runs every test.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh" --tests
cd "$top/build"
ctest --output-on-failure --timeout 300 -j2
