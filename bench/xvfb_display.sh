# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the benchmarks that time the program on a screen: start_xvfb WORK starts an X server
# (Xvfb) on the display number DISPLAY_NUMBER, else on a free one that it names itself, sets
# xvfb_pid and exports DISPLAY. WORK is a folder of the caller's for the display's number.
start_xvfb() {
  local work=$1
  if [ -n "${DISPLAY_NUMBER:-}" ]; then
    echo "$DISPLAY_NUMBER" >"$work/display"
    Xvfb ":$DISPLAY_NUMBER" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    until DISPLAY=":$DISPLAY_NUMBER" xdotool getmouselocation >/dev/null 2>&1; do sleep 0.05; done
  else
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    until [ -s "$work/display" ]; do sleep 0.05; done
  fi
  export DISPLAY=":$(head -n 1 "$work/display")"
}
