#!/usr/bin/env bash
# Attacks on the score server, each against a fresh server on 127.0.0.1 with
# a throw-away SQLite store, and a table of what it did: 500 slow clients
# from 50 addresses (a normal visitor's page time, then SIGTERM's time), 100 MB
# of header lines (resident memory), and /scores.json under wrk on one
# keep-alive connection and on 64. Needs wrk and python3
# (scripts/packages/bench.txt). Run from the repository after a build:
#   bash bench/score_server_attacks.sh [SECONDS-OF-SLOW-CLIENTS]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$top/build}
# 500 slow connections and the bench's own sockets.
ulimit -n 4096 2>/dev/null || true
exec python3 "$top/bench/score_server_attacks.py" "$build/server/tolvenyx-scores" "${1:-30}"
