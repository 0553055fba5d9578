// ">>>" on a changed page of a book section: the page is written (and synchronised to the disk)
// and the next one loaded into the 50 boxes, on the real widgets.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench/bench_files.h"
#include "forms/form_registry.h"
#include "screens/book_section.h"

namespace {

void BM_PageFlipWithChangedPage(benchmark::State& state) {
  bench::BookFile file(100);
  auto& screen = forms::Load<screens::Obor<1>>();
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
BENCHMARK(BM_PageFlipWithChangedPage)->Unit(benchmark::kMicrosecond);

}  // namespace
