#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the Czech screen reader Orca over the real program under Xvfb and prints, for each step of
# a key script, what Orca said (its debug log's speech lines). The program is worked by keys only
# (xdotool), as a blind user works it. Speech goes to ALSA's null device; nothing is heard.
# Usage: screen-reader.sh PROGRAM DATA-FOLDER KEY-SCRIPT [DISPLAY-NUMBER]
#   KEY-SCRIPT: one step a line, "label | key key ...", keys as xdotool names them; a key written
#   type:TEXT types TEXT. The data folder is copied; the copy is what the program changes.
set -euo pipefail

program=$(realpath "$1")
data=$(realpath "$2")
steps_file=$(realpath "$3")
display=":${4:-17}"
work=$(mktemp -d)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$here/install-deps.sh" screen-reader
locale -a | grep -qi '^cs_CZ.utf8$' || localedef -i cs_CZ -f UTF-8 cs_CZ.UTF-8

export DISPLAY=$display LANG=cs_CZ.UTF-8 LC_ALL=cs_CZ.UTF-8 LANGUAGE=cs
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_CACHE_HOME" "$work/orca"
chmod 700 "$XDG_RUNTIME_DIR"
{ cat /etc/speech-dispatcher/speechd.conf
  printf 'AudioOutputMethod "alsa"\nAudioALSADevice "null"\nDefaultModule espeak-ng\nDefaultLanguage "cs"\n'
} > "$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  # The speech server that Orca started for this run.
  [ -f "$XDG_RUNTIME_DIR/speech-dispatcher/pid" ] &&
    kill "$(cat "$XDG_RUNTIME_DIR/speech-dispatcher/pid")" 2>/dev/null || true
  [ -n "${DBUS_SESSION_BUS_PID:-}" ] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 & pids+=($!)
sleep 1
eval "$(dbus-launch --sh-syntax)"
openbox >"$work/openbox.log" 2>&1 & pids+=($!)
sleep 1
orca -u "$work/orca" --debug-file="$work/orca.log" >"$work/orca.out" 2>&1 & pids+=($!)
sleep 5

cp -r "$data" "$work/data"
steps=$work/steps.txt
stamp() { echo "$(date +%H:%M:%S.%6N) STEP $1" >>"$steps"; }
stamp "program starts"
(cd "$work/data" && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 ASAN_OPTIONS=detect_leaks=0 \
  exec "$program" "$work/data" >"$work/program.log" 2>&1) & pids+=($!)
sleep 6
while IFS='|' read -r label keys; do
  [ -z "${label// }" ] && continue
  stamp "$(echo "$label" | sed 's/ *$//')"
  for key in $keys; do
    if [[ $key == type:* ]]; then xdotool type --delay 80 "${key#type:}"; else xdotool key "$key"; fi
    sleep 0.4
  done
  sleep 2.4
done <"$steps_file"

python3 - "$work/orca.log" "$steps" <<'PY'
import re, sys
speech = []
for line in open(sys.argv[1], encoding='utf-8', errors='replace'):
    m = re.match(r"(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*)'\s?\{", line)
    if m: speech.append((m.group(1), m.group(2)))
steps = [l.rstrip('\n').split(' STEP ', 1) for l in open(sys.argv[2])]
for i, (t, label) in enumerate(steps):
    end = steps[i + 1][0] if i + 1 < len(steps) else '99'
    print(f"{label}: " + ' | '.join(s for ts, s in speech if t <= ts < end))
PY
