#!/usr/bin/env bash
# A level brought back by a restart: plays into a level in full screen on a
# copy of the game folder, pauses it and presses the boss key, then starts
# the game again on that folder as the restarted program would, and takes
# the screenshots of the level that came back.
#   tools/shot/restored_pause.sh [BUILD] [OUT]   (default build/, /tmp/shots)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
out=${2:-/tmp/shots}
mkdir -p "$out"
out=$(cd "$out" && pwd)
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp -r "$build/game/." "$folder/"
# Full screen, sound and music on, F12 the boss key: the boss key restarts.
printf '\000\001\001\000\000\000\000\000\000\000\000\000\000\000\130\000\000\000\000\000' \
  > "$folder/data/settings.dat"
rm -f "$folder/data/boss.dat"
"$build/shot" --scene game --game-dir "$folder" --out "$out" "$top/tools/shot/boss_key_save.shot"
if [[ ! -f "$folder/data/boss.dat" ]]; then
  echo "restored_pause.sh: the boss key left no restart record" >&2
  exit 1
fi
"$build/shot" --scene game --game-dir "$folder" --out "$out" "$top/tools/shot/boss_key_resume.shot"
echo "screenshots in $out"
