// SPDX-License-Identifier: GPL-3.0-or-later
// ">>>" on a changed page of a book section: the page is written with its rollback journal (and
// synchronised to the disk) and the next one loaded into the 50 boxes, on the real widgets.
// Measured on the disk of the temporary folder and on tmpfs (/dev/shm).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>

#include "bench/bench_files.h"
#include "forms/form_registry.h"
#include "screens/book_section.h"

namespace {

void BM_PageFlipWithChangedPage(benchmark::State& state) {
  const bool onTmpfs = state.range(0) != 0;
  bench::BookFile file(100, onTmpfs ? QStringLiteral("/dev/shm") : QDir::tempPath());
  auto& screen = forms::Load<screens::Obor<1>>(file.files());
  screen.showModeless();
  int round = 0;
  for (auto _ : state) {
    screen.textBox(QStringLiteral("Text5")).setText(QStringLiteral("Čapek %1").arg(++round));
    screen.button(round % 2 ? QStringLiteral("Command2") : QStringLiteral("Command1")).click();
  }
  state.counters["grep -c ms"] = file.grepSeconds(QStringLiteral("Neruda")) * 1000;
  screen.unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_PageFlipWithChangedPage)
    ->ArgName("tmpfs")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
