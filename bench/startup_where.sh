#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Where the program's start-up goes beside the plain main window (bench/plain_window.cpp), in
# figures that the machine's load hardly moves. First the instructions each runs from its start
# until its window is mapped (valgrind's callgrind on an Xvfb display of its own, counted when the
# window shows; RUNS starts each, the median), the program's with its largest parts. Then the
# resident memory at rest (half a second after the window showed) by what it maps: each library,
# the program's own pages, the heap, the fonts and translations, beside the plain window's, the
# largest differences first. The folder is empty, as for the first row of bench/startup_time.sh.
# Usage: [RUNS=n] [DISPLAY_NUMBER=n] bench/startup_where.sh [BUILD_DIR]
set -euo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${1:-$source_dir/build/bench}
source "$source_dir/bench/bench_build.sh"
bench_build tamvero tamvero_plain_window
binary="$build_dir/app/tamvero"
plain="$build_dir/bench/tamvero_plain_window"
runs=${RUNS:-3}

source "$source_dir/bench/xvfb_display.sh"
make_work
start_xvfb "$work"
mkdir -p "$work/folder"

# counted TITLE OUT COMMAND…: callgrind's counts of COMMAND until its window TITLE is mapped, in
# OUT (the dump made then). A start that ends without its window is tried again, twice.
counted() {
  local title=$1 out=$2 pid try
  shift 2
  for try in 1 2 3; do
    rm -f "$work"/folder/* "$work"/cg.*
    valgrind --tool=callgrind --callgrind-out-file="$work/cg.%p" "$@" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.01
    done
    if kill -0 "$pid" 2>/dev/null; then
      callgrind_control --dump "$pid" >/dev/null 2>&1
      kill "$pid"
      wait "$pid" 2>/dev/null || true
      cp "$(ls "$work"/cg.*.1 2>/dev/null || ls "$work"/cg.* | head -n 1)" "$out"
      return
    fi
    wait "$pid" 2>/dev/null || true
  done
  echo "$* ended three times without its window" >&2
  exit 1
}

# mapped TITLE OUT COMMAND…: /proc/PID/smaps of COMMAND half a second after its window showed.
mapped() {
  local title=$1 out=$2 pid
  shift 2
  rm -f "$work"/folder/*
  "$@" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; do sleep 0.01; done
  sleep 0.5
  cat "/proc/$pid/smaps" >"$out"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

for run in $(seq "$runs"); do
  counted Tamvero "$work/program.$run.cg" "$binary" "$work/folder"
  counted Plain "$work/plain.$run.cg" "$plain" Plain
done
mapped Tamvero "$work/program.smaps" "$binary" "$work/folder"
mapped Plain "$work/plain.smaps" "$plain" Plain

echo "start-up to the window mapped, empty folder; load average $(cut -d' ' -f1-3 /proc/loadavg)"
python3 - "$work" "$runs" <<'PYTHON'
import collections, glob, re, statistics, subprocess, sys

work, runs = sys.argv[1], int(sys.argv[2])

def inclusive(path):
    """Total instructions and the inclusive instructions of each function, by name."""
    text = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", path],
                          capture_output=True, text=True).stdout
    total, functions = 0, {}
    for line in text.splitlines():
        found = re.match(r"\s*([\d,]+) \([^)]*\)\s+(.*)", line)
        if not found:
            continue
        count = int(found.group(1).replace(",", ""))
        if "PROGRAM TOTALS" in found.group(2):
            total = count
        name = re.sub(r"'\d+", "", found.group(2))
        functions[name] = max(functions.get(name, 0), count)
    return total, functions

program = [inclusive(f"{work}/program.{r}.cg") for r in range(1, runs + 1)]
plain = [inclusive(f"{work}/plain.{r}.cg") for r in range(1, runs + 1)]
mine = statistics.median(t for t, _ in program)
theirs = statistics.median(t for t, _ in plain)
print(f"  instructions until mapped, median of {runs}: program {mine / 1e6:.1f} M, "
      f"plain window {theirs / 1e6:.1f} M, {mine / theirs:.2f}x")
parts = [
    ("dynamic loading at the start", "rtld.c:_dl_start "),
    ("plugins and libraries loaded later", "dl-open.c:dl_open_worker "),
    ("QApplication", "QApplication::QApplication(int&, char**, int)"),
    ("font database (fontconfig), at its first use", "QFontDatabasePrivate::ensureFontDatabase()"),
    ("main window built", "shell::MainWindow::MainWindow("),
    ("  line edits, the font database's first use among them", "forms::TextBox::TextBox("),
    ("  pictures", "forms::ReadPicture("),
    ("main window loaded: the check of the return dates", "lending::ReturnDateWatch::check()"),
    ("window icons", "forms::ReadIcon("),
    ("the code-page check", "forms::RefuseWithoutCodePage("),
    ("Qt's Czech texts", "forms::InstallQtCzechTexts()"),
    ("conflict copies offered", "screens::OfferAllConflictCopies("),
    ("event loop until mapped (painting)", "QApplication::exec()"),
]
_, functions = program[0]
_, yardstick = plain[0]
for label, name in parts:
    def find(table):
        return max((v for k, v in table.items() if name in k), default=0)
    print(f"    {label:56s} {find(functions) / 1e6:6.1f} M   plain {find(yardstick) / 1e6:6.1f} M")

def resident(path):
    kib, name = collections.Counter(), None
    for line in open(path):
        if re.match(r"^[0-9a-f]+-[0-9a-f]+ ", line):
            fields = line.split()
            name = fields[5].split("/")[-1] if len(fields) > 5 else "[anonymous]"
        elif line.startswith("Rss:"):
            kib[name] += int(line.split()[1])
    return kib

a, b = resident(f"{work}/program.smaps"), resident(f"{work}/plain.smaps")
print(f"  resident at rest: program {sum(a.values()) / 1024:.1f} MiB, plain window "
      f"{sum(b.values()) / 1024:.1f} MiB, {sum(a.values()) / sum(b.values()):.2f}x; "
      "by mapping, KiB (differences of 40 KiB or more):")
for name in sorted(set(a) | set(b), key=lambda n: -abs(a[n] - b[n])):
    if abs(a[name] - b[name]) >= 40:
        print(f"    {name:40s} {a[name]:6d}   plain {b[name]:6d}   {a[name] - b[name]:+6d}")
PYTHON
