# Shared by the real-program test scripts: a virtual display of their own
# and waits that poll with a deadline, so that a busy machine makes them
# slower but never wrong. Source it; it sets no traps of its own.

# Polls `command...` every 0.1 s until it succeeds or `seconds` have passed.
# Returns the command's last status.
poll_until() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  while true; do
    "$@" && return 0
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# Starts Xvfb on a display number it picks itself (never one in use) and
# waits until it accepts clients. Sets $display and $xvfb (its process id).
start_display() {
  local number_file=$1
  # -noreset: the server stays as it is when its last client leaves, instead
  # of starting over while the next test looks at its windows.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3> "$number_file" > /dev/null 2>&1 &
  xvfb=$!
  # Xvfb writes the number once it accepts connections.
  poll_until 60 test -s "$number_file" || return 1
  display=":$(head -n 1 "$number_file")"
}

# Starts a window manager on $display, as a desktop has one, and waits until
# it manages the screen. Sets $window_manager (its process id).
start_window_manager() {
  DISPLAY="$display" openbox --sm-disable > /dev/null 2>&1 &
  window_manager=$!
  # A manager that runs announces itself on the root window.
  poll_until 60 eval 'DISPLAY="$display" xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q "window id"'
}

stop_display() {
  if [[ -n "${window_manager:-}" ]]; then
    kill "$window_manager" 2> /dev/null
    wait "$window_manager" 2> /dev/null
    window_manager=""
  fi
  [[ -n "${xvfb:-}" ]] || return 0
  kill "$xvfb" 2> /dev/null
  wait "$xvfb" 2> /dev/null
  xvfb=""
}

# The id of the first top-level window titled exactly `title` on $display,
# if any. Read from the window tree: a title stored as UTF-8 only (as SDL's
# message box stores it) is not found by every search tool.
window_titled() {
  DISPLAY="$display" xwininfo -root -children 2> /dev/null |
    awk -v title="\"$1\":" '$2 == title { print $1; exit }'
}
