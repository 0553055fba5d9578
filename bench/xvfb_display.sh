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

# A value of /proc/PID/status in KiB: kib PID VmHWM.
kib() { awk -v key="$2:" '$1 == key { print $2 }' "/proc/$1/status"; }
# Processor ticks the process has used so far.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# The first visible window whose name matches.
window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }

# make_work: makes the caller's folder $work and, at the exit, stops the program ($program) and
# the X server and removes the folder.
make_work() {
  work=$(mktemp -d)
  xvfb_pid=
  program=
  trap remove_work EXIT
}
remove_work() {
  # A server that could not start (its display was taken) is gone already.
  if [ -n "$program" ]; then kill "$program" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}

# open_at_rest BINARY FOLDER KEY NAME: starts the program on FOLDER, opens its window NAME with
# the key KEY in the main window, and sets program (the process) and rest (its VmHWM in KiB a
# second after that window showed).
open_at_rest() {
  "$1" "$2" >/dev/null 2>&1 &
  program=$!
  until [ -n "$(window '^Tamvero$')" ]; do sleep 0.05; done
  xdotool windowfocus --sync "$(window '^Tamvero$')" key "$3"
  until [ -n "$(window "^$4\$")" ]; do sleep 0.05; done
  xdotool windowfocus --sync "$(window "^$4\$")"
  sleep 1
  rest=$(kib "$program" VmHWM)
}

# peak_when_idle: waits until the program has used no processor time for a second and sets peak
# (its VmHWM in KiB).
peak_when_idle() {
  local before=-1
  until [ "$before" = "$(ticks "$program")" ]; do before=$(ticks "$program"); sleep 1; done
  peak=$(kib "$program" VmHWM)
}
