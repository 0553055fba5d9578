#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The peak memory of tamvero-csv refusing hostile tables of 100 MB each: a row of nothing but
# commas; one of semicolons in a table of semicolons; a cell that never ends; and 32 760 good rows
# followed by 100 MB of empty lines and a wrong last row; and workbooks of the same kinds. Each
# must be refused, with nothing written, in no more than 64 MB.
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

# Workbooks whose sheet holds a cell, an attribute or a row of empty cells of 100 MB, and one of
# 100 MB of shared strings: they compress to little.
python3 - "$work" <<'PYTHON'
import sys, zipfile
work = sys.argv[1]
ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
header = '<row r="1">' + ''.join(f'<c t="inlineStr"><is><t>{t}</t></is></c>' for t in
                                 ['Stránka', 'Řádek', 'Číslo', 'Název', 'Obsah']) + '</row>'
size = 100 << 20
for name, rows, strings in [('wb-cell', '<row r="2"><c t="inlineStr"><is><t>' + 'x' * size, ''),
                            ('wb-attribute', '<row r="2" x="' + 'x' * size, ''),
                            ('wb-cells', '<row r="2">' + '<c/>' * (size // 4) + '</row>', ''),
                            ('wb-strings', '', '<si><t>abcdefghij</t></si>' * (size // 26))]:
    with zipfile.ZipFile(f'{work}/{name}.xlsx', 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr('xl/workbook.xml', f'<workbook {ns} xmlns:r="http://schemas.openxmlformats.org/'
                   'officeDocument/2006/relationships"><sheets><sheet name="Disk" r:id="r1"/>'
                   '</sheets></workbook>')
        z.writestr('xl/_rels/workbook.xml.rels', '<Relationships><Relationship Id="r1" '
                   'Target="worksheets/sheet1.xml"/></Relationships>')
        z.writestr('xl/sharedStrings.xml', f'<sst {ns}>{strings}</sst>')
        z.writestr('xl/worksheets/sheet1.xml', f'<worksheet {ns}><sheetData>{header}{rows}')
PYTHON

worst=0
for name in commas semicolons long-cell late-error wb-cell wb-attribute wb-cells wb-strings; do
  input="$work/$name"
  [ -e "$input.xlsx" ] && input="$input.xlsx"
  echo "$name: $(du -h "$input" | cut -f1)"
  if /usr/bin/time -f "%M %e" -o "$work/time" "$csv" import "$input" "$work/out-$name" 2>"$work/err"; then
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
