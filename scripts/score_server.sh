#!/usr/bin/env bash
# Runs a command beside a real score server on 127.0.0.1 with a fresh,
# throw-away store, then stops everything it started.
#   scripts/score_server.sh [--nginx] sqlite|postgres SERVER-PROGRAM COMMAND [ARGS...]
# With --nginx, Debian's nginx runs in front of the server from
# server/nginx/tolvenyx-scores.conf.in (its pid, logs and temporary files in
# the throw-away folder, as the user running this), and the command talks to
# nginx.
# The command finds:
#   TOLVENYX_TEST_SCORE_SERVER  where to send requests, "127.0.0.1:PORT"
#   TOLVENYX_TEST_SCORE_DB      the server's own store
#   TOLVENYX_TEST_STORE         a second, empty store of the same kind for
#                               tests that use a store directly
# Extra server options may come in TOLVENYX_SCORE_SERVER_OPTIONS.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
front=""
if [[ "${1:-}" == --nginx ]]; then
  front=nginx
  shift
fi
kind=${1:?sqlite or postgres}
server=${2:?the tolvenyx-scores program}
shift 2

# How long anything started here may take to come up or to go away.
readonly start_seconds=60
readonly stop_seconds=10

work=$(mktemp -d "${TMPDIR:-/tmp}/tolvenyx-scores.XXXXXX")
chmod 711 "$work" # the database cluster's own user passes through it
server_pid=""
nginx_pid=""

# Sends TERM, waits for the process to end with a deadline, then KILL.
stop_process() {
  local pid=$1
  kill -TERM "$pid" 2>/dev/null || return 0
  local deadline=$((SECONDS + stop_seconds))
  while kill -0 "$pid" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.05; done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

cleanup() {
  if [[ -n "$nginx_pid" ]]; then stop_process "$nginx_pid"; fi
  if [[ -n "$server_pid" ]]; then stop_process "$server_pid"; fi
  if [[ "$kind" == postgres ]]; then "$top/scripts/postgres_cluster.sh" stop "$work/pg" || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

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

server_options=()
if [[ -n "$front" ]]; then server_options=(--trusted-proxy 127.0.0.1); fi
# The output file exists before the server starts, so that reading it never
# races the server's making it.
: >"$work/server.out"
: >"$work/server.err"
# shellcheck disable=SC2086
"$server" --port 0 --listen 127.0.0.1 --db "$db" "${server_options[@]}" \
  ${TOLVENYX_SCORE_SERVER_OPTIONS:-} >>"$work/server.out" 2>>"$work/server.err" &
server_pid=$!

# The port the server took, from its start line; empty until a whole line is there.
server_port() {
  sed -n 's/^tolvenyx-scores: listening on 127\.0\.0\.1:\([0-9]*\), .*/\1/p' "$work/server.out" |
    head -n 1
}
port=""
deadline=$((SECONDS + start_seconds))
while ((SECONDS < deadline)); do
  port=$(server_port)
  [[ -n "$port" ]] && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.05
done
if [[ -z "$port" ]]; then
  echo "score_server: the server did not start" >&2
  cat "$work/server.err" >&2
  exit 1
fi
address="127.0.0.1:$port"

# True once something accepts connections on 127.0.0.1:$1.
accepts() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# nginx from the project's configuration on a free port; a port someone
# else takes between choosing and binding is simply chosen again.
start_nginx() {
  local dir="$work/nginx" try nginx_port user=""
  mkdir -p "$dir"
  if [[ $(id -u) -eq 0 ]]; then user="user $(id -un) $(id -gn);"; fi
  for try in 1 2 3 4 5; do
    nginx_port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    sed -e "s/@LISTEN@/127.0.0.1:$nginx_port/" -e "s/@SERVER_PORT@/$port/" \
      "$top/server/nginx/tolvenyx-scores.conf.in" >"$dir/tolvenyx-scores.conf"
    cat >"$dir/nginx.conf" <<EOF
$user
worker_processes 1;
pid $dir/nginx.pid;
error_log $dir/error.log warn;
events { worker_connections 1024; }
http {
    access_log $dir/access.log;
    client_body_temp_path $dir/client_body;
    proxy_temp_path $dir/proxy;
    fastcgi_temp_path $dir/fastcgi;
    uwsgi_temp_path $dir/uwsgi;
    scgi_temp_path $dir/scgi;
    include $dir/tolvenyx-scores.conf;
}
EOF
    : >"$dir/error.log"
    nginx -p "$dir" -c "$dir/nginx.conf" -e "$dir/error.log" -g 'daemon off;' \
      >"$dir/nginx.out" 2>&1 &
    nginx_pid=$!
    local deadline=$((SECONDS + start_seconds))
    while ((SECONDS < deadline)); do
      if ! kill -0 "$nginx_pid" 2>/dev/null; then break; fi
      if [[ -s "$dir/nginx.pid" ]] && accepts "$nginx_port"; then
        address="127.0.0.1:$nginx_port"
        return 0
      fi
      sleep 0.05
    done
    wait "$nginx_pid" 2>/dev/null || true
    nginx_pid=""
    grep -q "Address already in use" "$dir/error.log" "$dir/nginx.out" || break
  done
  echo "score_server: nginx did not start" >&2
  cat "$dir/nginx.out" "$dir/error.log" >&2
  return 1
}
if [[ -n "$front" ]]; then start_nginx; fi

export TOLVENYX_TEST_SCORE_SERVER="$address"
export TOLVENYX_TEST_SCORE_DB="$db"
export TOLVENYX_TEST_STORE="$store"
status=0
"$@" || status=$?
if ! kill -0 "$server_pid" 2>/dev/null; then
  echo "score_server: the server stopped during the run" >&2
  cat "$work/server.err" >&2
  status=1
fi
if [[ -n "$nginx_pid" ]] && ! kill -0 "$nginx_pid" 2>/dev/null; then
  echo "score_server: nginx stopped during the run" >&2
  cat "$work/nginx/error.log" >&2
  status=1
fi
exit "$status"
