#!/usr/bin/env bash
# The score server's store under two faults, against a real server on
# 127.0.0.1 over a throw-away PostgreSQL cluster:
#   - a flood of handshakes (one million by default): the store must not
#     grow, and a player sending a record meanwhile still gets through;
#   - the database paused (SIGSTOP, as a hung host): how long until the
#     server says "not available", whether the pages are still served, and
#     how long until records are taken again once it is resumed.
# Run from the repository after a build:
#   bash bench/score_server_store_faults.sh [HANDSHAKES]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$top/build}
server=$build/server/tolvenyx-scores
handshakes=${1:-1000000}
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
command -v wrk >/dev/null || { echo "store_faults: wrk is not installed" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tolvenyx-faults.XXXXXX")
chmod 711 "$work"  # the database cluster's own user passes through it
server_pid=""
cleanup() {
  if [[ -n "$server_pid" ]]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  "$top/scripts/postgres_cluster.sh" stop "$work/pg"
  rm -rf "$work"
}
trap cleanup EXIT

db=$("$top/scripts/postgres_cluster.sh" start "$work/pg")
"$server" --port 0 --listen 127.0.0.1 --db "$db" --secret-file "$work/secret" \
  --flood-limit 0 --threads 16 >"$work/server.out" 2>"$work/server.err" &
server_pid=$!
port=""
deadline=$((SECONDS + 30))
while [[ -z "$port" && $SECONDS -lt $deadline ]] && kill -0 "$server_pid" 2>/dev/null; do
  port=$(sed -n 's/^tolvenyx-scores: listening on 127\.0\.0\.1:\([0-9]*\),.*/\1/p' "$work/server.out")
  [[ -n "$port" ]] || sleep 0.05
done
[[ -n "$port" ]] || { echo "store_faults: the server did not start" >&2; cat "$work/server.err" >&2; exit 1; }

psql() { "$bin/psql" "${db#postgresql:}" -Atc "$1"; }
store_size() {
  psql "SELECT count(*) || ' rows, ' || pg_total_relation_size('used_values') || ' bytes' FROM used_values"
}

# The game's side: a handshake, then the record with its value, as the
# game encodes it; prints the status of each request and its time in ms.
cat >"$work/player.py" <<'PY'
import http.client, os, sys, time
ALPHABET = "QWERTYUIOPASDFGHJKLZXCVBNM234567"
port = int(sys.argv[1])

def get(target):
    start = time.monotonic()
    try:
        # The player has an address of its own: the flood's 32 connections
        # from 127.0.0.1 are over the per-address limit, by design.
        c = http.client.HTTPConnection("127.0.0.1", port, timeout=30,
                                       source_address=("127.0.0.2", 0))
        c.request("GET", target)
        r = c.getresponse()
        body = r.read().decode()
        status = r.status
        c.close()
    except OSError:
        status, body = 0, ""
    return status, body, (time.monotonic() - start) * 1000

def encode(record):
    bits = "".join(format(b, "08b") for b in record.encode())
    bits = "0" * (-len(bits) % 5) + bits
    return "".join(ALPHABET[int(bits[i:i + 5], 2)] for i in range(0, len(bits), 5))

def send(name, score):
    status, body, ms = get("/cgi/version.pl?version&prg=Tolvenyx")
    if status != 200:
        return status, ms
    fields = body.split("|")
    value = fields[4] if len(fields) > 4 else ""
    record = f"type=0|name={name}|score={score}|key=T|p={value}|add=Bench|z="
    record += "0" * (-len(record) % 5)
    status, _, more = get("/cgi/version.pl?hs&prg=Tolvenyx&inf=" + encode(record))
    return status, ms + more

mode = sys.argv[2]
if mode == "send":
    status, ms = send(sys.argv[3], int(sys.argv[4]))
    print(status, round(ms))
elif mode == "get":
    status, _, ms = get(sys.argv[3])
    print(status, round(ms))
elif mode == "player":
    # Sends a record every half second until the stop file appears.
    stop, sent, stored, worst = sys.argv[3], 0, 0, 0.0
    while not os.path.exists(stop):
        status, ms = send("Player", 10 * (sent + 1))
        sent += 1
        stored += status == 200
        worst = max(worst, ms)
        time.sleep(0.5)
    print(f"{stored} of {sent} stored, slowest pair {worst:.0f} ms")
PY
player() { python3 "$work/player.py" "$port" "$@"; }

row() { printf '%-44s %s\n' "$1" "$2"; }
echo "score server store faults (PostgreSQL $(basename "$(dirname "$bin")"), $(nproc) cores)"
row "what" "measured"
row "----" "--------"

# The flood of handshakes, with a player sending records meanwhile.
before=$(store_size)
threads=2
connections=32
player player "$work/stop" >"$work/player.txt" &
player_pid=$!
# wrk runs for a time, not a count: rounds of 20 s until enough were
# answered. Each handshake on a connection of its own, as the game does.
total=0
not_ok=0
start=$(date +%s.%N)
while ((total < handshakes)); do
  wrk -t"$threads" -c"$connections" -d 20s -H "Connection: close" \
    "http://127.0.0.1:$port/cgi/version.pl?version&prg=Tolvenyx" >"$work/wrk.txt"
  total=$((total + $(sed -n 's/^ *\([0-9]*\) requests in.*/\1/p' "$work/wrk.txt")))
  not_ok=$((not_ok + $(sed -n 's/^ *Non-2xx or 3xx responses: *//p' "$work/wrk.txt" | grep . || echo 0)))
done
end=$(date +%s.%N)
touch "$work/stop"
wait "$player_pid"
after=$(store_size)
seconds=$(echo "$end - $start" | bc)
row "handshakes answered" "$total in $(printf '%.0f' "$seconds") s ($(echo "$total / $seconds" | bc) /s)"
row "handshakes not answered 200" "$not_ok"
row "used values before the flood" "$before"
row "used values after (the player's records)" "$after"
row "a player meanwhile" "$(cat "$work/player.txt")"

# The database paused.
read -r status ms < <(player send Early 4000)
row "record before the pause" "$status in $ms ms"
read -r status ms < <(player get "/scores.json")
row "GET /scores.json before the pause" "$status in $ms ms"
"$top/scripts/postgres_cluster.sh" pause "$work/pg"
paused=$(date +%s.%N)
read -r status ms < <(player send Paused 20)
row "record while paused (first)" "$status in $ms ms"
read -r status ms < <(player send Paused 30)
row "record while paused (second)" "$status in $ms ms"
for target in "/cgi/version.pl?prg=Tolvenyx&show&type=0" "/scores.json" "/"; do
  read -r status ms < <(player get "$target")
  row "GET $target while paused" "$status in $ms ms"
done
read -r status ms < <(player send Paused 40)
row "record while paused (after the pages)" "$status in $ms ms"
"$top/scripts/postgres_cluster.sh" resume "$work/pg"
resumed=$(date +%s.%N)
status=0
tries=0
deadline=$((SECONDS + 60))
while [[ "$status" != 200 && $SECONDS -lt $deadline ]]; do
  read -r status ms < <(player send Late 5000)
  tries=$((tries + 1))
  [[ "$status" == 200 ]] || sleep 0.1
done
back=$(date +%s.%N)
row "paused for" "$(printf '%.1f' "$(echo "$resumed - $paused" | bc)") s"
row "record after resume" "$status after $tries tries, $(printf '%.0f' "$(echo "($back - $resumed) * 1000" | bc)") ms"
row "server still running, no restart" "$(kill -0 "$server_pid" && echo yes)"
