#!/usr/bin/env bash
# One game per folder of stored files: a second copy on the same folder
# refuses with one line and leaves the first alone; the first one's own
# restart (Alt+Enter in the menus) starts it again past its own lock; a
# copy on another folder plays beside it; and a killed game leaves nothing
# that blocks the next start.
#   single_copy.sh <program> <game folder with data/ and sound/>
set -uo pipefail
program=$1
game=$2
source "$(dirname "$0")/harness.sh"
first=""
on_exit() { kill_and_reap "$first"; }

start_display "$work/display" || { fail "Xvfb did not start"; exit 1; }

# Starts a copy in the game folder with its stored files in `saves`, in a
# window, as a child of this shell (so that `wait` reaps it); sets $started
# to its process id.
start_copy() {
  local saves=$1 log=$2
  (cd "$game" && exec env -u WAYLAND_DISPLAY DISPLAY="$display" SDL_AUDIODRIVER=dummy \
    "$program" --window --data-dir "$saves" > /dev/null 2> "$log") &
  started=$!
}

# A second copy must refuse before it opens anything: it is started with a
# display that does not exist, so no message box can hold it.
expect_refusal() {
  local what=$1 saves=$2
  local status=0
  (cd "$game" && timeout 60 env -u WAYLAND_DISPLAY DISPLAY=:7391 "$program" --data-dir "$saves" \
    > /dev/null 2> "$work/second.err") || status=$?
  [[ $status -eq 1 ]] || fail "$what: exit code $status, expected 1: $(cat "$work/second.err")"
  local line
  line=$(grep '^tolvenyx: ' "$work/second.err")
  [[ "$line" == "tolvenyx: Tolvenyx is already running from $saves" ]] ||
    fail "$what: said '$line'"
  echo "ok: $what -> $line"
}

# The game window of process $1. Both conditions must hold (xdotool's search
# otherwise takes either, and finds the other copy's window by its title).
window_of() {
  DISPLAY="$display" xdotool search --all --pid "$1" --name '^Tolvenyx$' 2> /dev/null | head -n 1
}
# The sockets (display connections) the process holds, one a line.
sockets_of() {
  find "/proc/$1/fd" -lname 'socket:*' -printf '%l\n' 2> /dev/null | sort
}
# Keeps the window it found in $seen: a search can come back empty while
# another program makes or drops windows, so a window once seen is not
# looked for again.
seen=""
has_window() {
  seen=$(window_of "$1")
  [[ -n "$seen" ]] || ended "$1"
}

start_copy "$work/saves" "$work/first.err"
first=$started
poll_until 480 has_window "$first"
[[ -n "$seen" ]] || { fail "the first copy shows no window: $(cat "$work/first.err")"; exit 1; }
echo "ok: the first copy plays (process $first)"

expect_refusal "a second copy on the same folder" "$work/saves"
ended "$first" && fail "the second copy ended the first"

# Alt+Enter restarts the first copy in full screen: the same process runs
# the program anew, past its own lock. The new run's command line no longer
# holds --window (a restart passes on everything but the display mode), so
# that is how the restart is seen. The keys go again until then, as the
# opening swirl ignores them.
restarted() {
  ended "$first" && return 0
  ! tr '\0' ' ' < "/proc/$first/cmdline" | grep -q -- '--window' && return 0
  DISPLAY="$display" xdotool windowfocus "$(window_of "$first")" key alt+Return 2> /dev/null
  return 1
}
before=$(sockets_of "$first")
poll_until 480 restarted || fail "no restart after Alt+Enter"
# The new run's window: shown on a display connection of the new run, as
# the old run's window may linger a moment after the old connection closed.
new_window() {
  ended "$first" && return 0
  [[ -n "$(window_of "$first")" ]] || return 1
  local socket
  for socket in $(sockets_of "$first"); do
    grep -qx "$socket" <<< "$before" && return 1
  done
  return 0
}
poll_until 480 new_window || fail "no window after the restart: $(cat "$work/first.err")"
if ended "$first"; then
  fail "the first copy ended at its restart: $(cat "$work/first.err")"
  exit 1
fi
grep -q 'already running' "$work/first.err" && fail "the restart refused itself"
echo "ok: the first copy restarted and shows its window again"
expect_refusal "a second copy after the first one's restart" "$work/saves"

# Another folder is another player's.
start_copy "$work/other" "$work/other.err"
other=$started
poll_until 480 has_window "$other"
[[ -n "$seen" ]] || fail "a copy on another folder did not start: $(cat "$work/other.err")"
ended "$first" && fail "the copy on another folder ended the first"
kill -TERM "$other" 2> /dev/null
poll_until 60 ended "$other" || kill -KILL "$other"
wait "$other" 2> /dev/null
echo "ok: a copy on another folder plays beside the first"

# Killed outright, the first copy leaves its lock file but not its lock.
kill -KILL "$first"
wait "$first" 2> /dev/null
first=""
[[ -e "$work/saves/data/running.lock" ]] || fail "no lock file in the saves folder"
start_copy "$work/saves" "$work/third.err"
first=$started
poll_until 480 has_window "$first"
[[ -n "$seen" ]] || fail "a start after a killed copy failed: $(cat "$work/third.err")"
echo "ok: a start after a killed copy plays"

exit $((failures > 0))
