#!/usr/bin/env bash
# A throw-away PostgreSQL cluster for tests and benchmarks: made in a folder
# of its own, listening only on 127.0.0.1 on a free port, with the two
# empty databases "scores" and "scores_store".
#   scripts/postgres_cluster.sh start DIR   prints the connection string of "scores"
#   scripts/postgres_cluster.sh stop DIR    stops it (the caller removes DIR)
# Run as root, the cluster runs as the "postgres" user, since PostgreSQL
# refuses to run as root.
set -euo pipefail

action=${1:?start or stop}
dir=${2:?folder of the cluster}
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[[ -n "$bin" ]] || { echo "postgres_cluster: PostgreSQL is not installed" >&2; exit 1; }

as=()
if [[ $(id -u) -eq 0 ]]; then as=(runuser -u postgres --); fi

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
    echo "host=127.0.0.1 port=$port user=scores dbname=scores"
    ;;
  stop)
    if [[ -f "$dir/data/postmaster.pid" ]]; then
      "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null || true
    fi
    ;;
  *)
    echo "postgres_cluster: start or stop" >&2
    exit 2
    ;;
esac
