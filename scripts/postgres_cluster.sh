#!/usr/bin/env bash
# A throw-away PostgreSQL cluster for tests and benchmarks: made in a folder
# of its own, listening only on 127.0.0.1 on a free port, with the two
# empty databases "scores" and "scores_store".
#   scripts/postgres_cluster.sh start DIR   prints the server's --db for "scores"
#                                           ("postgresql:host=... dbname=scores")
#   scripts/postgres_cluster.sh stop DIR    stops it (the caller removes DIR)
#   scripts/postgres_cluster.sh pause DIR   stops its processes (SIGSTOP), as a
#                                           hung database host would
#   scripts/postgres_cluster.sh resume DIR  lets them go on (SIGCONT)
# Run as root, the cluster runs as the "postgres" user, since PostgreSQL
# refuses to run as root.
set -euo pipefail

action=${1:?start, stop, pause or resume}
dir=${2:?folder of the cluster}
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[[ -n "$bin" ]] || { echo "postgres_cluster: PostgreSQL is not installed" >&2; exit 1; }

as=()
if [[ $(id -u) -eq 0 ]]; then as=(runuser -u postgres --); fi

# Pausing stops the server process first, so that it starts no process
# while the others are being stopped; resuming wakes it last.
signal_cluster() {
  local main pid
  [[ -f "$dir/data/postmaster.pid" ]] || return 0
  main=$(head -n 1 "$dir/data/postmaster.pid")
  if [[ "$1" == pause ]]; then
    kill -s STOP "$main"
    for pid in $(ps -o pid= --ppid "$main"); do kill -s STOP "$pid" 2>/dev/null || true; done
  else
    for pid in $(ps -o pid= --ppid "$main"); do kill -s CONT "$pid" 2>/dev/null || true; done
    kill -s CONT "$main" 2>/dev/null || true
  fi
}

case "$action" in
  start)
    mkdir -p "$dir"
    if [[ $(id -u) -eq 0 ]]; then
      chown postgres: "$dir"
      "${as[@]}" test -w "$dir" ||
        { echo "postgres_cluster: the postgres user cannot reach $dir" >&2; exit 1; }
    fi
    "${as[@]}" "$bin/initdb" -D "$dir/data" -U scores -A trust -E UTF8 --no-sync >"$dir/initdb.log" 2>&1 ||
      { cat "$dir/initdb.log" >&2; exit 1; }
    port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
      -o "-c listen_addresses=127.0.0.1 -p $port -k $dir -c max_connections=200" start >/dev/null ||
      { cat "$dir/server.log" >&2; exit 1; }
    echo "$port" >"$dir/port"
    for db in scores scores_store; do
      "${as[@]}" "$bin/createdb" -h 127.0.0.1 -p "$port" -U scores "$db"
    done
    echo "postgresql:host=127.0.0.1 port=$port user=scores dbname=scores"
    ;;
  stop)
    signal_cluster resume
    if [[ -f "$dir/data/postmaster.pid" ]]; then
      "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null || true
    fi
    ;;
  pause | resume)
    signal_cluster "$action"
    ;;
  *)
    echo "postgres_cluster: start, stop, pause or resume" >&2
    exit 2
    ;;
esac
