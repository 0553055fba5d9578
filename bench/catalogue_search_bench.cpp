// SPDX-License-Identifier: GPL-3.0-or-later
// The search over every catalogue, each file at the largest number of records (about 320 MB):
// a text with no hit, on one core and on every core, beside `cat` of the same files from the
// page cache (run between the searches, so that both see the same load) and `LC_ALL=C grep -F
// -c` over them; and a text with 100 000 hits, from the start to the first rows and to the
// whole list. The peak resident memory of the search is shown beside the memory at rest.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QFile>
#include <chrono>
#include <vector>

#include "bench/catalogue_folder.h"
#include "records/catalogue_search.h"
#include "tests/support/search_hits.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Video titles of rows 1 to 3 on every page (98 301) and the authors of the first 1 699
// audio cassettes: 100 000 boxes that hold "Hvězdné války".
constexpr int kVideo = 6;
constexpr int kAudio = 7;
void HundredThousandHits(int catalogue, int page, records::FixedRecord& record) {
  const QString title = QStringLiteral("Hvězdné války");
  if (catalogue == kVideo)
    for (int r = 0; r < 3; ++r) record.setField(5 * r + 3, title);
  if (catalogue == kAudio && page <= 1699) record.setField(0, title);
}

const bench::CatalogueFolder& Folder() {
  static const bench::CatalogueFolder folder(HundredThousandHits);
  return folder;
}

// Resident memory from /proc/self/status: "VmRSS" now or "VmHWM" the peak since ResetPeak.
double MegabytesOf(const char* key) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(key))
      return line.mid(qsizetype(strlen(key)) + 1).trimmed().split(' ')[0].toDouble() / 1024;
  return -1;
}

void ResetPeak() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

const QString kAbsent = QStringLiteral("Neruda");

// Processor seconds (user and system) used so far by this process or by its finished children:
// on a loaded machine they vary less than the time on the clock.
double ProcessorSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_SearchEveryCatalogueWithoutHit(benchmark::State& state) {
  const bench::CatalogueFolder& folder = Folder();
  const int threads = int(state.range(0));
  const auto& catalogues = folder.catalogues();
  const double atRest = MegabytesOf("VmRSS:");
  ResetPeak();
  size_t hits = 0;
  double searchSeconds = 0, catSeconds = 0, searchProcessor = 0, catProcessor = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    const double processor = ProcessorSeconds(RUSAGE_SELF);
    {
      records::CatalogueSearch search(catalogues, kAbsent, {}, threads);
      hits += testing_support::AllHits(search).size();
    }
    const double seconds = MillisecondsSince(start) / 1000;
    searchProcessor += ProcessorSeconds(RUSAGE_SELF) - processor;
    searchSeconds += seconds;
    const double children = ProcessorSeconds(RUSAGE_CHILDREN);
    catSeconds += folder.catSeconds();
    catProcessor += ProcessorSeconds(RUSAGE_CHILDREN) - children;
    state.SetIterationTime(seconds);
  }
  if (hits != 0) state.SkipWithError("the text was found");
  state.counters["peak MB"] = MegabytesOf("VmHWM:");
  state.counters["at rest MB"] = atRest;
  state.counters["cat ms"] = catSeconds * 1000 / double(state.iterations());
  state.counters["x cat"] = searchSeconds / catSeconds;
  state.counters["cpu ms"] = searchProcessor * 1000 / double(state.iterations());
  state.counters["cat cpu ms"] = catProcessor * 1000 / double(state.iterations());
  state.counters["grep -F -c ms"] = folder.grepSeconds(kAbsent) * 1000;
  state.counters["files MB"] = double(folder.bytes()) / 1e6;
  state.SetBytesProcessed(int64_t(state.iterations()) * folder.bytes());
}
BENCHMARK(BM_SearchEveryCatalogueWithoutHit)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(0)  // every core
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

void BM_GrepCountEveryCatalogue(benchmark::State& state) {
  const bench::CatalogueFolder& folder = Folder();
  for (auto _ : state) state.SetIterationTime(folder.grepSeconds(kAbsent));
}
BENCHMARK(BM_GrepCountEveryCatalogue)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_HundredThousandHits(benchmark::State& state) {
  const auto& catalogues = Folder().catalogues();
  double firstRows = 0;
  size_t hits = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    records::CatalogueSearch search(catalogues, u"hvezdne");
    bool first = true;
    hits = 0;
    search.start(
        [&](std::vector<records::SearchHit>&& rows) {
          if (first) firstRows += MillisecondsSince(start);
          first = false;
          hits += rows.size();
        },
        {});
    search.wait();
  }
  if (hits != 100000) state.SkipWithError("not 100 000 hits");
  state.counters["first rows ms"] = firstRows / double(state.iterations());
  state.counters["hits"] = double(hits);
}
BENCHMARK(BM_HundredThousandHits)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
