#!/usr/bin/env bash
# The real program started in broken surroundings. Each fault that makes
# play impossible (no data folder, an essential file missing, no display, a
# display that does not exist) ends it at once with exit code 1 and one line
# naming what is wrong, having written nothing. A stored file that is a
# folder or a pipe gives the defaults and the game plays on; a termination
# signal then ends it cleanly, as closing the window would.
#   start_faults.sh <program> <game folder with data/ and sound/>
set -uo pipefail
program=$1
game=$2
work=$(mktemp -d)
xvfb=""
cleanup() {
  [[ -n "$xvfb" ]] && kill "$xvfb" 2> /dev/null && wait "$xvfb" 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# A working folder with the game's data and no stored files yet.
fresh_folder() {
  rm -rf "$work/g"
  mkdir -p "$work/g"
  cp -r "$game/data" "$game/sound" "$work/g/"
  rm -f "$work/g/data/"{settings,records,boss}.dat
}

# Runs the program in $work/g with the given environment changes and checks
# that it refuses to start: exit 1, one line of its own on stderr (system
# libraries may add theirs) matching a pattern, no stored file written.
expect_refusal() {
  local what=$1 pattern=$2
  shift 2
  local status=0
  (cd "$work/g" && timeout 30 env "$@" "${run_program:-$program}" > "$work/out" 2> "$work/err") || status=$?
  local lines
  lines=$(grep -c '^tolvenyx: ' "$work/err")
  [[ $status -eq 1 ]] || fail "$what: exit code $status, expected 1"
  [[ $lines -eq 1 ]] || fail "$what: $lines lines of message, expected 1: $(cat "$work/err")"
  grep -q -- "$pattern" "$work/err" || fail "$what: message lacks '$pattern': $(cat "$work/err")"
  for stored in settings records boss; do
    [[ ! -e "$work/g/data/$stored.dat" ]] || fail "$what: data/$stored.dat written before the refusal"
  done
  echo "ok: $what -> $(grep '^tolvenyx: ' "$work/err")"
}

fresh_folder
expect_refusal "no display named" "neither DISPLAY nor WAYLAND_DISPLAY" -u DISPLAY -u WAYLAND_DISPLAY
expect_refusal "a display that does not exist" "DISPLAY=:7391" -u WAYLAND_DISPLAY DISPLAY=:7391
expect_refusal "only the offscreen driver" "offscreen" -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen
# A copy of the program with no data beside it nor in the working folder.
rm -rf "$work/g/data"
mkdir -p "$work/alone"
cp "$program" "$work/alone/tolvenyx"
run_program="$work/alone/tolvenyx" expect_refusal "no data folder" 'data' DISPLAY=:7391
fresh_folder
rm "$work/g/data/Forms.dat"
expect_refusal "an essential pack missing" "data/Forms.dat" DISPLAY=:7391
fresh_folder
rm -rf "$work/g/data/_font/BubbleGum.wid" && mkdir "$work/g/data/_font/BubbleGum.wid"
expect_refusal "the font a folder" "BubbleGum.wid" DISPLAY=:7391

# The rest needs a display: a virtual one of our own.
if ! command -v Xvfb > /dev/null; then
  fail "Xvfb is not installed"
  exit 1
fi
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do
  [[ -s "$work/display" ]] && break
  sleep 0.1
done
display=":$(head -n 1 "$work/display")"
[[ "$display" != ":" ]] || { fail "Xvfb did not start"; exit 1; }

# Starts the game in $work/g, waits until its window is up (or it ended),
# sends a termination signal and reports the exit code and how long the
# program took to end after the signal.
play_then_terminate() {
  local what=$1 settle=$2
  (cd "$work/g" && exec env -u WAYLAND_DISPLAY DISPLAY="$display" SDL_AUDIODRIVER=dummy \
    "$program" > "$work/out" 2> "$work/err") &
  local pid=$!
  local window=""
  for _ in $(seq 300); do
    window=$(DISPLAY="$display" xdotool search --name '^Tolvenyx$' 2> /dev/null | head -n 1)
    [[ -n "$window" ]] || ! kill -0 "$pid" 2> /dev/null && break
    sleep 0.1
  done
  if [[ -z "$window" ]]; then
    wait "$pid"
    fail "$what: no window (exit $?): $(cat "$work/err")"
    return
  fi
  sleep "$settle"
  local from
  from=$(date +%s%N)
  kill -TERM "$pid"
  local waited=0
  while kill -0 "$pid" 2> /dev/null && ((waited < 500)); do
    sleep 0.02
    waited=$((waited + 1))
  done
  if kill -0 "$pid" 2> /dev/null; then
    fail "$what: still running 10 s after the termination signal"
    kill -KILL "$pid"
  fi
  local status=0
  wait "$pid" || status=$?
  local took=$((($(date +%s%N) - from) / 1000000))
  [[ $status -eq 0 ]] || fail "$what: exit code $status after the signal: $(cat "$work/err")"
  echo "ok: $what, ended $took ms after the termination signal"
}

fresh_folder
rm -rf "$work/g/data/settings.dat" && mkdir "$work/g/data/settings.dat"
mkfifo "$work/g/data/records.dat"
play_then_terminate "settings a folder, records a pipe: the defaults, in the opening" 0.5
[[ -d "$work/g/data/settings.dat" ]] || fail "the folder in the settings' place was touched"
[[ -p "$work/g/data/records.dat" ]] || fail "the pipe in the records' place was touched"

fresh_folder
play_then_terminate "a first start, while the main menu loads" 0
fresh_folder
play_then_terminate "a first start, at the main menu" 5
[[ $(stat -c %s "$work/g/data/settings.dat" 2> /dev/null) == 20 ]] || fail "no settings after a first start"
[[ $(stat -c %s "$work/g/data/records.dat" 2> /dev/null) == 160 ]] || fail "no records after a first start"
ls "$work/g/data/"*.tmp > /dev/null 2>&1 && fail "temporary files left behind"

exit $((failures > 0))
