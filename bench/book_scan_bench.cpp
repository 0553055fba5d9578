// A text search over a full book section (32 767 pages, 23.6 MB) that finds nothing: from the
// moment the dialog's "Start" returns to the moment the end text is shown.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench/bench_files.h"
#include "forms/form_registry.h"
#include "records/text_match.h"
#include "screens/book_section.h"

namespace {

std::vector<int> AuthorsAndTitles() {
  std::vector<int> fields;
  for (int row = 0; row < 10; ++row) fields.insert(fields.end(), {5 * row + 3, 5 * row + 4});
  return fields;
}

const QString kAbsent = QStringLiteral("Neruda");

void BM_SearchFullSectionWithoutHit(benchmark::State& state) {
  bench::BookFile file(32767);
  auto& screen = forms::Load<screens::Obor<1>>();
  int hits = 0;
  for (auto _ : state) {
    const records::TextMatcher matcher(kAbsent);
    screen.ScanPages(matcher, AuthorsAndTitles(), [&hits] { ++hits; });
  }
  if (hits != 0) state.SkipWithError("the text was found");
  state.counters["grep -c ms"] = file.grepSeconds(kAbsent) * 1000;
  screen.unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_SearchFullSectionWithoutHit)->Unit(benchmark::kMillisecond);

void BM_GrepCountSameFile(benchmark::State& state) {
  bench::BookFile file(32767);
  for (auto _ : state) benchmark::DoNotOptimize(file.grepSeconds(kAbsent));
}
BENCHMARK(BM_GrepCountSameFile)->Unit(benchmark::kMillisecond);

}  // namespace
