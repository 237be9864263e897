# What every real-program test script shares, sourced after it has read its
# arguments: a scratch folder ($work) that goes at exit with the display,
# a count of failures, and whether a process has ended. A script that
# starts programs of its own defines on_exit to end them first.
work=$(mktemp -d)
source "$(dirname "${BASH_SOURCE[0]}")/display.sh"
failures=0

finish() {
  if declare -F on_exit > /dev/null; then on_exit; fi
  stop_display
  rm -rf "$work"
}
trap finish EXIT

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Gone, or a zombie: its files, and with them its locks, are closed.
ended() {
  local state
  state=$(awk '/^State:/ { print $2 }' "/proc/$1/status" 2> /dev/null)
  [[ -z "$state" || "$state" == Z ]]
}

# Kills process $1, if there is one, and reaps it.
kill_and_reap() {
  [[ -n "$1" ]] || return 0
  kill -KILL "$1" 2> /dev/null && wait "$1" 2> /dev/null
  return 0
}
