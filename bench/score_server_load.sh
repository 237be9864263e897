#!/usr/bin/env bash
# The score server's load bench on SQLite and on PostgreSQL, each with a
# fresh throw-away store. Run from the repository after a build:
#   bash bench/score_server_load.sh
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$top/build}
# Every client here comes from one address, so neither the flood limit nor
# the per-address connection limit applies.
export TOLVENYX_SCORE_SERVER_OPTIONS="--flood-limit 0 --connections-per-address 0 --threads 16"
for store in sqlite postgres; do
  "$top/scripts/score_server.sh" "$store" "$build/server/tolvenyx-scores" \
    "$build/bench/bench_score_server_load"
  echo
done
