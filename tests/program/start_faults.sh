#!/usr/bin/env bash
# The real program started in broken surroundings. Each fault that makes
# play impossible (no data folder, an essential file missing, no display, a
# display that does not exist) ends it at once with exit code 1 and one line
# naming what is wrong, having written nothing. A stored file that is a
# folder or a pipe gives the defaults and the game plays on; a termination
# signal then ends it cleanly, as closing the window would.
#   start_faults.sh <program> <game folder with data/ and sound/>
# With a display, a refusal shows its line in a message box too, which the
# script closes as a player would.
set -uo pipefail
program=$1
game=$2
source "$(dirname "$0")/harness.sh"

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
start_display "$work/display" || { fail "Xvfb did not start"; exit 1; }

# Keeps the window it found in $seen: a look at the window tree can come
# back empty while a window comes or goes, so a window once seen is not
# looked for again.
seen=""
window_or_end() {
  seen=$(window_titled Tolvenyx)
  [[ -n "$seen" ]] || ended "$1"
}
no_window() { [[ -z "$(window_titled Tolvenyx)" ]]; }
# The windows titled Tolvenyx and the processes that made them, for a report.
describe_windows() {
  local id owner
  for id in $(DISPLAY="$display" xwininfo -root -children 2> /dev/null |
    awk '$2 == "\"Tolvenyx\":" { print $1 }'); do
    owner=$(DISPLAY="$display" xprop -id "$id" _NET_WM_PID 2> /dev/null | awk '{ print $3 }')
    echo "window $id of process ${owner:-?}: $(ps -o stat=,args= -p "${owner:-0}" 2> /dev/null)"
  done
}
close_box() {
  DISPLAY="$display" xdotool key --window "$1" Return 2> /dev/null
  poll_until 1 ended "$2"
}

# A refusal with a display: the line on standard error and the same words in
# a box titled Tolvenyx, which ends the program once closed.
fresh_folder
rm "$work/g/data/Forms.dat"
(cd "$work/g" && exec env -u WAYLAND_DISPLAY DISPLAY="$display" "$program" > "$work/out" 2> "$work/err") &
refused=$!
if poll_until 480 window_or_end "$refused" && [[ -n "$seen" ]]; then
  box=$seen
  grep -q '^tolvenyx: .*data/Forms.dat' "$work/err" || fail "box: no line on stderr before the box"
  # Closed with its OK key, as often as it takes the box to take the keyboard.
  poll_until 60 close_box "$box" "$refused" || fail "the message box did not close"
else
  fail "a refusal with a display showed no message box: $(cat "$work/err")"
fi
status=0
poll_until 30 ended "$refused" || kill -KILL "$refused"
wait "$refused" || status=$?
[[ $status -eq 1 ]] || fail "box: exit code $status after the box, expected 1"
echo "ok: a refusal with a display, told in a box -> $(grep '^tolvenyx: ' "$work/err")"

# Starts the game in $work/g, waits until its window is up (or it ended)
# and, when given, until `ready...` succeeds, then sends a termination
# signal and reports the exit code and how long the program took to end
# after the signal.
play_then_terminate() {
  local what=$1
  shift
  # An earlier program's window may outlive it for a moment on a busy
  # display; it must not be taken for this one's.
  poll_until 60 no_window || fail "$what: an earlier window is still up: $(describe_windows)"
  (cd "$work/g" && exec env -u WAYLAND_DISPLAY DISPLAY="$display" SDL_AUDIODRIVER=dummy \
    "$program" > "$work/out" 2> "$work/err") &
  local pid=$!
  # A loaded machine may take minutes to decode the first pictures; past
  # the deadline a game that shows nothing is ended, never waited for.
  poll_until 480 window_or_end "$pid"
  if [[ -z "$seen" ]]; then
    ended "$pid" || kill -KILL "$pid"
    local status=0
    wait "$pid" || status=$?
    fail "$what: no window (exit $status): $(cat "$work/err")"
    return
  fi
  if (($# > 0)) && ! poll_until 480 "$@"; then
    fail "$what: not ready: $*"
  fi
  local from
  from=$(date +%s%N)
  kill -TERM "$pid"
  if ! poll_until 60 ended "$pid"; then
    fail "$what: still running 60 s after the termination signal"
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
play_then_terminate "settings a folder, records a pipe: the defaults, in the opening"
[[ -d "$work/g/data/settings.dat" ]] || fail "the folder in the settings' place was touched"
[[ -p "$work/g/data/records.dat" ]] || fail "the pipe in the records' place was touched"

fresh_folder
play_then_terminate "a first start, while the main menu loads"
fresh_folder
# A first start writes the default settings and an empty table once its
# window is up; a loaded machine may take a while to get there.
stored_files_written() {
  [[ $(stat -c %s "$work/g/data/settings.dat" 2> /dev/null) == 20 &&
    $(stat -c %s "$work/g/data/records.dat" 2> /dev/null) == 160 ]]
}
play_then_terminate "a first start, with its stored files written" stored_files_written
[[ $(stat -c %s "$work/g/data/settings.dat" 2> /dev/null) == 20 ]] || fail "no settings after a first start"
[[ $(stat -c %s "$work/g/data/records.dat" 2> /dev/null) == 160 ]] || fail "no records after a first start"
ls "$work/g/data/"*.tmp > /dev/null 2>&1 && fail "temporary files left behind"

exit $((failures > 0))
