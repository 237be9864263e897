#!/usr/bin/env bash
# Runs a command beside a real score server on 127.0.0.1 with a fresh,
# throw-away store, then stops both.
#   scripts/score_server.sh sqlite|postgres SERVER-PROGRAM COMMAND [ARGS...]
# The command finds:
#   TOLVENYX_TEST_SCORE_SERVER  the server, "127.0.0.1:PORT"
#   TOLVENYX_TEST_SCORE_DB      the server's own store
#   TOLVENYX_TEST_STORE         a second, empty store of the same kind for
#                               tests that use a store directly
# Extra server options may come in TOLVENYX_SCORE_SERVER_OPTIONS.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:?sqlite or postgres}
server=${2:?the tolvenyx-scores program}
shift 2

work=$(mktemp -d "${TMPDIR:-/tmp}/tolvenyx-scores.XXXXXX")
chmod 711 "$work"  # the database cluster's own user passes through it
server_pid=""
cleanup() {
  if [[ -n "$server_pid" ]]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  if [[ "$kind" == postgres ]]; then "$top/scripts/postgres_cluster.sh" stop "$work/pg"; fi
  rm -rf "$work"
}
trap cleanup EXIT

case "$kind" in
  sqlite)
    db="$work/scores.sqlite"
    store="$work/store.sqlite"
    ;;
  postgres)
    db=$("$top/scripts/postgres_cluster.sh" start "$work/pg")
    store="${db/dbname=scores/dbname=scores_store}"
    ;;
  *)
    echo "score_server: sqlite or postgres" >&2
    exit 2
    ;;
esac

# shellcheck disable=SC2086
"$server" --port 0 --listen 127.0.0.1 --db "$db" ${TOLVENYX_SCORE_SERVER_OPTIONS:-} \
  >"$work/server.out" 2>"$work/server.err" &
server_pid=$!
port=""
for _ in $(seq 1 200); do
  port=$(sed -n 's/^tolvenyx-scores: listening on 127\.0\.0\.1:\([0-9]*\),.*/\1/p' "$work/server.out")
  [[ -n "$port" ]] && break
  if ! kill -0 "$server_pid" 2>/dev/null; then break; fi
  sleep 0.05
done
if [[ -z "$port" ]]; then
  echo "score_server: the server did not start" >&2
  cat "$work/server.err" >&2
  exit 1
fi

export TOLVENYX_TEST_SCORE_SERVER="127.0.0.1:$port"
export TOLVENYX_TEST_SCORE_DB="$db"
export TOLVENYX_TEST_STORE="$store"
status=0
"$@" || status=$?
if ! kill -0 "$server_pid" 2>/dev/null; then
  echo "score_server: the server stopped during the run" >&2
  cat "$work/server.err" >&2
  status=1
fi
exit "$status"
