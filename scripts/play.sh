#!/usr/bin/env bash
# Builds Tolvenyx if needed and starts it in its working folder.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
cd "$top/build/game"
exec ./tolvenyx
