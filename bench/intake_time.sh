#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tamvero-csv add as a whole process: 100 000 books from a CSV table of about 10 MB added to a
# book section of 20 000 pages, and 10 000 and 1 books from tables of the same kind, each into a
# fresh copy of that section; the time on the clock and on the processor and the peak memory of
# each, beside the tool at rest: `tamvero-csv --version`, and the smallest add (one book into an
# empty folder, with the code page and the libraries loaded); five runs each, interleaved. Every
# run is checked: the old pages unchanged and the new ones there.
# Usage: bench/intake_time.sh [BUILD_DIR]   (a release build, as scripts/bench.sh makes)
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/release_csv_tool.sh"
runs=5

python3 - "$work" <<'PYTHON'
import random, sys
work = sys.argv[1]
random.seed(20270103)
names = ['Čapek', 'Němcová', 'Hašek', 'Vančura', 'Poláček', 'Hrabal', 'Škvorecký', 'Seifert',
         'Neruda', 'Erben', 'Žižka', 'Řezáč', 'Kundera', 'Havel', 'Klíma', 'Fuks', 'Körner']
words = ['válka', 'mloky', 'babička', 'kytice', 'osudy', 'vojáka', 'markéta', 'lazarová', 'muži',
         'offsidu', 'spalovač', 'mrtvol', 'příliš', 'hlučná', 'samota', 'zbabělci', 'žert', 'čas',
         'řeka', 'ústí', 'jaro', 'léto', 'podzim', 'zima', 'dům', 'cesta', 'noc', 'světlo']
def field(text, width):
    return (text.encode('cp1250') + b' ' * width)[:width]
# 20 000 pages of ten rows: the section the books are added to.
with open(f'{work}/kniho1.dat', 'wb') as out:
    for page in range(20000):
        rows = b''
        for row in range(10):
            n = page * 10 + row
            title = f'{random.choice(words).capitalize()} {random.choice(words)} {n}'
            rows += (field(str(n % 10000).zfill(4), 4) + field(f'A{n % 97}', 8) +
                     field(str(1900 + n % 120), 6) + field(f'{random.choice(names)} {chr(65 + n % 26)}.', 24) +
                     field(title, 30))
        out.write(rows)
# Tables of books in Czech columns, semicolons, UTF-8 behind a byte order mark.
for name, count in [('books-100000', 100000), ('books-10000', 10000), ('books-1', 1)]:
    with open(f'{work}/{name}.csv', 'w', encoding='utf-8-sig', newline='') as out:
        out.write('Číslo;Umístění;Rok;Autor;Název;Poznámka;ISBN\r\n')
        for n in range(count):
            title = ' '.join(random.choice(words) for _ in range(3)).capitalize()[:22] + f' {n}'
            # Two authors where they fit the field, else one.
            author = f'{random.choice(names)} {chr(65 + n % 26)}.'
            second = f'{author}, {random.choice(names)} {chr(65 + (n // 26) % 26)}.'
            author = second if len(second) <= 24 else author
            out.write(f'{n % 10000:04d};B{n % 53};{1950 + n % 70};{author};{title};'
                      f'přečteno {2000 + n % 25};978-80-{n:07d}\r\n')
PYTHON
for table in books-100000 books-10000 books-1; do
  echo "$table.csv: $(du -h "$work/$table.csv" | cut -f1), kniho1.dat: $(du -h "$work/kniho1.dat" | cut -f1)"
done

measure() {  # measure NAME COMMAND…: one run, its "wall user+sys KiB" appended to $work/NAME
  /usr/bin/time -f "%e %U %S %M" -o "$work/time" "${@:2}" >/dev/null 2>"$work/err" || {
    cat "$work/err"; exit 1; }
  read -r wall user sys kib <"$work/time"
  echo "$wall $(awk -v u="$user" -v s="$sys" 'BEGIN {print u + s}') $kib" >>"$work/$1"
}

old=$(stat -c %s "$work/kniho1.dat")
for run in $(seq "$runs"); do
  measure rest "$csv" --version
  rm -rf "$work/empty" && mkdir "$work/empty"
  measure smallest-add "$csv" add "$work/books-1.csv" "$work/empty" --map Poznámka= --map ISBN=
  for table in books-1 books-10000 books-100000; do
    rm -rf "$work/folder" && mkdir "$work/folder" && cp "$work/kniho1.dat" "$work/folder/"
    measure "$table" "$csv" add "$work/$table.csv" "$work/folder" --map Poznámka= --map ISBN=
    cmp -n "$old" "$work/kniho1.dat" "$work/folder/kniho1.dat" || { echo "OLD PAGES CHANGED"; exit 1; }
    [ "$(stat -c %s "$work/folder/kniho1.dat")" -gt "$old" ] || { echo "NOTHING ADDED"; exit 1; }
  done
done
echo "new pages of books-100000: $(( ($(stat -c %s "$work/folder/kniho1.dat") - old) / 720 ))"

rest_kib=$(sort -n -k3 "$work/rest" | awk 'NR == 3 {print $3}')
add_kib=$(sort -n -k3 "$work/smallest-add" | awk 'NR == 3 {print $3}')
printf '%-22s %10s %10s %12s %8s %14s\n' "" "wall s" "cpu s" "peak KiB" "× rest" "× smallest add"
for name in rest smallest-add books-1 books-10000 books-100000; do
  # The median of the runs.
  wall=$(sort -n -k1 "$work/$name" | awk 'NR == 3 {print $1}')
  cpu=$(sort -n -k2 "$work/$name" | awk 'NR == 3 {print $2}')
  kib=$(sort -n -k3 "$work/$name" | awk 'NR == 3 {print $3}')
  printf '%-22s %10s %10s %12s %8s %14s\n' "$name" "$wall" "$cpu" "$kib" \
    "$(awk -v k="$kib" -v r="$rest_kib" 'BEGIN {printf "%.2f", k / r}')" \
    "$(awk -v k="$kib" -v r="$add_kib" 'BEGIN {printf "%.2f", k / r}')"
done
