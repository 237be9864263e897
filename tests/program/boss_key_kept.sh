#!/usr/bin/env bash
# A level saved by the boss key outlives the program that waits to bring it
# back: ended by a termination signal while it waits (a session that logs
# out), the restarted program leaves the restart record and the level's files
# for the next start, and that start brings the level back once the player
# returns to its window.
#   boss_key_kept.sh <program> <shot tool> <game folder> <shot script>
# The level is saved by the shot tool, which plays into it on the headless
# engine, pauses it and presses the boss key as a player in full screen would.
set -uo pipefail
program=$1
shot=$2
game=$3
save_script=$4
source "$(dirname "$0")/harness.sh"
running=""
on_exit() { kill_and_reap "$running"; }
stored="$work/saves/data"
level_files=(boss game hero platforms enemies bonuses)

# Full screen, sound and music on, F12 the boss key.
mkdir -p "$work/played" "$stored"
cp -r "$game/." "$work/played/"
rm -f "$work/played/data/boss.dat"
printf '\000\001\001\000\000\000\000\000\000\000\000\000\000\000\130\000\000\000\000\000' \
  > "$work/played/data/settings.dat"
"$shot" --headless --scene game --game-dir "$work/played" --out "$work/shots" "$save_script" \
  > "$work/shot.log" 2>&1 || { fail "the shot tool failed: $(tail -n 5 "$work/shot.log")"; exit 1; }
for name in settings "${level_files[@]}"; do
  cp "$work/played/data/$name.dat" "$stored/" || { fail "the boss key left no $name.dat"; exit 1; }
done
# The level was paused when the key came (byte 1 is the state, 12 paused).
state_in_record() { od -An -tu1 -j1 -N1 "$stored/boss.dat" 2> /dev/null | tr -d ' '; }
[[ "$(state_in_record)" == 12 ]] || { fail "the record names state $(state_in_record)"; exit 1; }
cp -r "$stored" "$work/saved-copy"

start_display "$work/display" || { fail "Xvfb did not start"; exit 1; }
# The waiting program minimises its window: a window manager shows that.
start_window_manager || { fail "the window manager did not start"; exit 1; }

start_game() {
  (cd "$game" && exec env -u WAYLAND_DISPLAY DISPLAY="$display" SDL_AUDIODRIVER=dummy \
    "$program" --data-dir "$work/saves" > /dev/null 2>> "$work/game.err") &
  running=$!
}
window_of() {
  DISPLAY="$display" xdotool search --all --pid "$1" --name '^Tolvenyx$' 2> /dev/null | head -n 1
}
seen=""
has_window() {
  seen=$(window_of "$1")
  [[ -n "$seen" ]] || ended "$1"
}

# Whether window $1 is minimised.
minimised() {
  DISPLAY="$display" xprop -id "$1" WM_STATE 2> /dev/null | grep -q 'window state: Iconic'
}
waiting() {
  has_window "$running" || return 1
  [[ -n "$seen" ]] || return 0
  minimised "$seen"
}

# The restarted program waits, minimised, for its player; the session ends.
start_game
poll_until 480 waiting
[[ -n "$seen" ]] || { fail "the waiting program shows no window: $(cat "$work/game.err")"; exit 1; }
minimised "$seen" || fail "the waiting program did not minimise its window"
kill -TERM "$running"
poll_until 120 ended "$running" || fail "the waiting program did not end on SIGTERM"
wait "$running"
status=$?
running=""
[[ $status -eq 0 ]] || fail "the waiting program ended with exit code $status"
for name in "${level_files[@]}"; do
  cmp -s "$stored/$name.dat" "$work/saved-copy/$name.dat" ||
    fail "$name.dat did not outlive the waiting program"
done
((failures == 0)) && echo "ok: ended while it waited, the program leaves the saved level and its record"

# The next start brings the level back once its window has the focus; only
# then does the record go.
start_game
poll_until 480 has_window "$running"
[[ -n "$seen" ]] || { fail "the next start shows no window: $(cat "$work/game.err")"; exit 1; }
record_gone() {
  ended "$running" && return 0
  [[ ! -e "$stored/boss.dat" ]] && return 0
  DISPLAY="$display" xdotool windowactivate "$(window_of "$running")" 2> /dev/null
  return 1
}
poll_until 480 record_gone || fail "the record is still there after the window came back"
ended "$running" && { fail "the next start ended: $(cat "$work/game.err")"; exit 1; }
grep -q "could not" "$work/game.err" && fail "the game said: $(cat "$work/game.err")"

# The boss key again: the record it writes names the level's paused state,
# not the main menu, so the level did come back.
boss_key_again() {
  ended "$running" && return 0
  [[ -e "$stored/boss.dat" ]] && return 0
  DISPLAY="$display" xdotool windowactivate "$(window_of "$running")" key F12 2> /dev/null
  return 1
}
poll_until 480 boss_key_again || fail "the boss key wrote no record the second time"
poll_until 60 test -s "$stored/boss.dat"
[[ "$(state_in_record)" == 12 ]] ||
  fail "the level did not come back: the second boss key saved state $(state_in_record)"
((failures == 0)) && echo "ok: the next start brings the paused level back"

exit $((failures > 0))
