#!/usr/bin/env bash
# Installs the built game into a scratch prefix and checks what a desktop
# and a player meet: the layout, the desktop entry and AppStream file as the
# validators read them, the icons' sizes, the manual page, and a start of
# the installed program under a virtual display that keeps its settings in
# the player's data folder and writes nothing into the share folder.
#   check_install.sh <build folder>
set -euo pipefail
build=$1
scratch=$(mktemp -d)
display_pid=
cleanup() {
  [[ -n "$display_pid" ]] && kill "$display_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$scratch/usr
cmake --install "$build" --prefix "$prefix" >/dev/null
id=example.tolvenyx.Tolvenyx

# The layout.
[[ -x $prefix/bin/tolvenyx ]] || fail "no program in bin/"
for f in share/tolvenyx/data/sprite.x share/tolvenyx/data/_font/BubbleGum.wid \
         share/tolvenyx/sound/1.xm share/tolvenyx/sound/2.xm \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/man/man6/tolvenyx.6; do
  [[ -s $prefix/$f ]] || fail "missing $f"
done
for f in settings.dat records.dat boss.dat game.dat hero.dat; do
  [[ ! -e $prefix/share/tolvenyx/data/$f ]] || fail "a played game's $f was installed"
done
for size in 48 64 128 256 512; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  [[ -s $icon ]] || fail "no icon at $size"
  # Width and height from the PNG header.
  read -r w h < <(od -An -tu1 -j16 -N8 "$icon" |
    awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [[ "$w $h" == "$size $size" ]] || fail "icon $size is ${w}x$h"
done

# What the desktop's tools say of the entry and the description.
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
man_warnings=$(groff -man -ww -z "$prefix/share/man/man6/tolvenyx.6" 2>&1 || true)
[[ -z "$man_warnings" ]] || fail "manual page: $man_warnings"

# The installed program runs from anywhere and finds its share folder.
cd "$scratch"
"$prefix/bin/tolvenyx" --version | grep -q '^tolvenyx ' || fail "--version"

# A start under a virtual display, in a home of its own.
home=$scratch/home
mkdir -p "$home"
# Xvfb picks a free display number and writes it to the file.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
display_pid=$!
for _ in $(seq 100); do
  [[ -s $scratch/display ]] && break
  sleep 0.1
done
display=:$(head -n1 "$scratch/display")
set +e
env -u XDG_DATA_HOME HOME="$home" DISPLAY="$display" SDL_AUDIODRIVER=dummy \
  timeout 8 "$prefix/bin/tolvenyx" --window
status=$?
set -e
# 124: still playing when the time ran out, as it should be.
[[ $status -eq 124 ]] || fail "the installed game ended with $status"
[[ -s $home/.local/share/tolvenyx/data/settings.dat ]] || fail "no settings in the player's data folder"
[[ ! -e $prefix/share/tolvenyx/data/settings.dat ]] || fail "settings written into the share folder"
echo "install tree checked"
