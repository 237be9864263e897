#!/usr/bin/env bash
# Recorded games as the player and the score server meet them: a game
# recorded headless is checked by tolvenyx-verify to the level and score it
# reached; a damaged recording or one of another version is refused in one
# line by the check and by tolvenyx --replay, with status 1; and a good one
# is watched in a window to its end, where the window says its level and
# score, and Escape leaves.
#   recordings.sh PROGRAM VERIFY RECORD_GAME GAME_FOLDER
set -uo pipefail
program=$1 verify=$2 record=$3 game=$4
source "$(dirname "$0")/harness.sh"

"$record" 4 "$work/game.tvx" > "$work/played" || fail "record_game could not record a game"
grep -Eq '^level [0-9]+ score [0-9]+ frames [0-9]+$' "$work/played" ||
  fail "record_game said: $(cat "$work/played")"

# The check reaches what the game reached.
"$verify" --game-dir "$game" "$work/game.tvx" > "$work/checked"
status=$?
[[ $status -eq 0 ]] || fail "the check of a real game ended with $status: $(cat "$work/checked")"
cmp -s "$work/played" "$work/checked" ||
  fail "the game reached '$(cat "$work/played")', the check '$(cat "$work/checked")'"

# Damaged: cut in half; another version: the version's first letter changed.
size=$(stat -c %s "$work/game.tvx")
head -c $((size / 2)) "$work/game.tvx" > "$work/cut.tvx"
cp "$work/game.tvx" "$work/other.tvx"
printf 'X' | dd of="$work/other.tvx" bs=1 seek=6 conv=notrunc status=none
for case in "cut:cut short" "other:recorded by Tolvenyx X"; do
  name=${case%%:*} why=${case#*:}
  "$verify" --game-dir "$game" "$work/$name.tvx" > "$work/out" 2>&1
  status=$?
  [[ $status -eq 1 && $(wc -l < "$work/out") -eq 1 ]] && grep -q "$why" "$work/out" ||
    fail "the check of the $name recording: status $status, said: $(cat "$work/out")"
  (cd "$game" && env -u DISPLAY -u WAYLAND_DISPLAY "$program" --data-dir "$work/saves" \
    --replay "$work/$name.tvx" > /dev/null 2> "$work/err")
  status=$?
  [[ $status -eq 1 && $(wc -l < "$work/err") -eq 1 ]] && grep -q "$why" "$work/err" ||
    fail "--replay of the $name recording: status $status, said: $(cat "$work/err")"
done

# Watched in a window: it plays to its end, then shows the level and score
# until Escape.
start_display "$work/display" || { fail "Xvfb did not start"; exit 1; }
start_window_manager || { fail "the window manager did not start"; exit 1; }
(cd "$game" && exec env -u WAYLAND_DISPLAY DISPLAY="$display" SDL_AUDIODRIVER=dummy \
  "$program" --data-dir "$work/saves" --replay "$work/game.tvx" > "$work/watched" 2> "$work/watch.err") &
watching=$!
on_exit() { kill_and_reap "$watching"; }
window=""
has_window() {
  window=$(DISPLAY="$display" xdotool search --all --pid "$watching" --name '^Tolvenyx$' 2> /dev/null | head -n 1)
  [[ -n "$window" ]]
}
poll_until 120 has_window || fail "no window to watch in"
# Four times as fast.
press() { DISPLAY="$display" xdotool windowactivate "$window" key "$1" 2> /dev/null; }
[[ -n "$window" ]] && press f
# At its end the watch says where the game ended, and waits for Escape.
frames=$(awk '{ print $6 }' "$work/played")
poll_until $((frames / 75 + 120)) test -s "$work/watched" || fail "the watch did not reach the end"
cmp -s "$work/played" "$work/watched" ||
  fail "the game reached '$(cat "$work/played")', the watch '$(cat "$work/watched")'"
ended "$watching" && fail "the watch did not wait for Escape: $(cat "$work/watch.err")"
press Escape
if poll_until 60 ended "$watching"; then
  wait "$watching"
  status=$?
  [[ $status -eq 0 ]] || fail "watching a good recording ended with $status: $(cat "$work/watch.err")"
else
  fail "Escape did not end the watch"
fi
exit $failures
