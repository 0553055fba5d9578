#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times tamvero-csv on a data folder whose every catalogue is full (32 767 records), and checks
# that the round trip gives the same files: export, import into an empty folder, export again.
# Usage: bench/csv_roundtrip.sh [BUILD_DIR]   (a release build, as scripts/bench.sh makes)
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/release_csv_tool.sh"
mkdir "$work/data"

# Every catalogue full: 32 767 records of one repeated record, written as the program writes it.
fill() {  # fill FILE RECORD_TEXT RECORD_LENGTH
  local record
  record=$(printf "%-${3}s" "$2")
  { yes "$record" || true; } | head -n 32767 | tr -d '\n' >"$work/data/$1"
}
row=$(printf '%-4s%-8s%-6s%-24s%-30s' 17 B3 1987 "Capek, Karel" "Valka s mloky")
fill kniho1.dat "$(for _ in 1 2 3 4 5 6 7 8 9 10; do printf '%s' "$row"; done)" 720
for k in 2 3 4 5; do cp "$work/data/kniho1.dat" "$work/data/Kniho$k.dat"; done
fill Video.dat "$(for _ in 1 2 3 4 5 6 7 8 9 10; do printf '%-4s%-4s%-6s%-28s%-30s' 5 2 1999 Film drama; done)" 720
fill Audio.dat "$(printf '%-22s%-22s' Kryl Bratricku; for t in $(seq 20); do printf '%-34s' "Pisen $t"; done)" 724
fill CD.dat "$(printf '%-22s%-22s' Album live; for t in $(seq 20); do printf '%-36s' "Skladba $t"; done)" 764
fill Disk.dat "$(for _ in 1 2 3 4 5 6 7 8 9 10; do printf '%-4s%-32s%-70s' 12 Hry "Tetris, Digger"; done)" 1060
fill Pujc.dat "$(printf '%-50s%-10s%-10s' Knihovna 1.2.2027 1.3.2027; for t in $(seq 20); do printf '%-34s' "Titul $t"; done)" 750
fill zapis.dat "Poznamka" 2200
echo "data folder: $(du -sh "$work/data" | cut -f1)"

TIMEFORMAT='%R s'
echo -n "export: "; time "$csv" export "$work/data" "$work/csv" >/dev/null
echo "tables: $(du -sh "$work/csv" | cut -f1)"
echo -n "import: "; time "$csv" import "$work/csv" "$work/back" >/dev/null
/usr/bin/time -f "import, largest memory: %M KiB" "$csv" import "$work/csv" "$work/back2" >/dev/null
echo -n "export again: "; time "$csv" export "$work/back" "$work/again" >/dev/null
diff -r "$work/data" "$work/back" >/dev/null && echo "data files after the round trip: identical"
diff -r "$work/csv" "$work/again" >/dev/null && echo "tables of the second export: identical"
