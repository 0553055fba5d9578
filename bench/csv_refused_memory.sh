#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The peak memory of tamvero-csv refusing hostile tables of 100 MB each: a row of nothing but
# commas; one of semicolons in a table of semicolons; a cell that never ends; and 32 760 good rows
# followed by 100 MB of empty lines and a wrong last row. Each must be refused, with nothing
# written, in no more than 64 MB.
# Usage: bench/csv_refused_memory.sh [BUILD_DIR]   (a release build, as scripts/bench.sh makes)
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/release_csv_tool.sh"
header='Stránka,Řádek,Pořadové číslo,Umístění,Rok vydání,Autor,Název knihy'
size=$((100 * 1024 * 1024))

table() {  # table NAME: writes $work/NAME/kniho1.csv from standard input
  mkdir -p "$work/$1"
  cat >"$work/$1/kniho1.csv"
}
{ echo "$header"; printf '1,1'; head -c "$size" /dev/zero | tr '\0' ','; } | table commas
{ echo "${header//,/;}"; head -c "$size" /dev/zero | tr '\0' ';'; } | table semicolons
{ echo "$header"; printf '1,1,,,,,"'; head -c "$size" /dev/zero | tr '\0' 'x'; } | table long-cell
{ echo "$header"; seq 1 3276 | awk '{for (r = 1; r <= 10; r++) print $1 "," r ",1,A,1999,Autor,Název"}';
  head -c "$size" /dev/zero | tr '\0' '\n'; echo "3276,10,x"; } | table late-error

worst=0
for name in commas semicolons long-cell late-error; do
  echo "$name: $(du -h "$work/$name/kniho1.csv" | cut -f1)"
  if /usr/bin/time -f "%M %e" -o "$work/time" "$csv" import "$work/$name" "$work/out-$name" 2>"$work/err"; then
    echo "  NOT REFUSED"; exit 1
  fi
  read -r kib seconds < <(tail -n 1 "$work/time")
  echo "  $(head -n 1 "$work/err")"
  echo "  peak memory: $kib KiB, $seconds s"
  [ "$kib" -gt "$worst" ] && worst=$kib
  [ -e "$work/out-$name" ] && { echo "  SOMETHING WAS WRITTEN"; exit 1; }
done
echo "largest peak memory of a refused table: $worst KiB (bound: 65536 KiB)"
[ "$worst" -le 65536 ]
