#!/usr/bin/env bash
# How fast a recorded game is checked: real games of the random players are
# recorded headless, then each is checked by tolvenyx-verify three times;
# the least processor time (user + system) of the three counts. A straight
# line through (frames, seconds) splits the cost into the check's start-up
# and its cost per frame, and says how long a five-minute game (22,500
# frames) takes and how many times faster than real time that is (goal:
# 300). Run from the repository after a build:
#   bash bench/recording_check.sh [games]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$top/build}
games=${1:-12}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '%-8s %8s %10s %12s\n' game frames "cpu s" "x real time"
for ((seed = 1; seed <= games; ++seed)); do
  kind=--seeker
  ((seed % 3 == 0)) && kind=--idle
  ((seed % 3 == 1)) && kind=
  "$build/record_game" $kind --most-frames 30000 "$seed" "$work/$seed.tvx" > "$work/$seed.played"
  best=
  for _ in 1 2 3; do
    /usr/bin/time -f '%U %S' -o "$work/time" "$build/game/tolvenyx-verify" "$work/$seed.tvx" \
      > "$work/$seed.checked"
    cmp -s "$work/$seed.played" "$work/$seed.checked" || {
      echo "game $seed: the check says $(cat "$work/$seed.checked"), the game was $(cat "$work/$seed.played")"
      exit 1
    }
    spent=$(awk '{ print $1 + $2 }' "$work/time")
    if [[ -z $best ]] || awk -v a="$spent" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$spent; fi
  done
  frames=$(awk '{ print $6 }' "$work/$seed.played")
  echo "$frames $best" >> "$work/points"
  awk -v s="$seed" -v f="$frames" -v c="$best" \
    'BEGIN { printf "%-8s %8d %10.3f %12s\n", s, f, c, (c > 0 ? sprintf("%.0f", f / 75 / c) : "-") }'
done
awk '{ n++; x += $1; y += $2; xx += $1 * $1; xy += $1 * $2 }
  END {
    slope = (n * xy - x * y) / (n * xx - x * x); start = (y - slope * x) / n
    five = start + slope * 22500
    printf "start-up %.3f s, %.1f us a frame: %.0f frames a second of processor time\n", start, slope * 1e6, 1 / slope
    printf "a five-minute game: %.3f s of processor time, %.0f times real time (goal: 300)\n", five, 300 / five
  }' "$work/points"
