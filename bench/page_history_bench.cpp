// SPDX-License-Identifier: GPL-3.0-or-later
// What the history of pages adds to a page's write: a journaled page write (which keeps its
// change in the history) beside the history's part of it alone, on the disk of the temporary
// folder and on tmpfs (/dev/shm), the history in a state folder on the same file system.
// "history share" is the history's time over the rest of the write.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <chrono>

#include "bench/bench_files.h"
#include "records/page_history.h"
#include "records/record_types.h"

namespace {

double Microseconds(const std::function<void()>& action) {
  const auto begin = std::chrono::steady_clock::now();
  action();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin)
      .count();
}

void BM_PageWriteWithItsHistory(benchmark::State& state) {
  const QString base = state.range(0) != 0 ? QStringLiteral("/dev/shm") : QDir::tempPath();
  QTemporaryDir stateFolder(QDir(base).filePath(QStringLiteral("tamvero-state-XXXXXX")));
  const QByteArray formerState = qgetenv("XDG_STATE_HOME");
  qputenv("XDG_STATE_HOME", QFile::encodeName(stateFolder.path()));
  bench::BookFile file(100, base);
  records::RecordFileOf<records::BookPage> books(file.files().folder(),
                                                 QStringLiteral("kniho1.dat"));
  records::BookPage page;
  page.setBytes(bench::BookPageBytes());
  bool ok = books.OpenRecordFile().ok() && books.PutRecord(1, page).ok();
  const records::FolderIdentity seen = records::IdentityOf(file.files().folder());
  double writes = 0, histories = 0;
  int round = 0;
  for (auto _ : state) {
    const int n = 1 + ++round % 50;
    page.setField(3, QStringLiteral("Čapek %1").arg(round));
    writes += Microseconds([&] { ok = books.PutRecord(n, page).ok() && ok; });
    state.PauseTiming();
    histories += Microseconds([&] {
      records::KeepPageChange(file.files().folder(), seen, QStringLiteral("kniho1.dat"), n,
                              QStringLiteral("Obor1"), page.bytes(), page.bytes());
    });
    state.ResumeTiming();
  }
  if (!ok) state.SkipWithError("a page write failed");
  const double rounds = double(state.iterations());
  state.counters["write us"] = writes / rounds;
  state.counters["history us"] = histories / rounds;
  state.counters["history share"] = histories / (writes - histories);
  books.CloseRecordFile();
  qputenv("XDG_STATE_HOME", formerState);
}
BENCHMARK(BM_PageWriteWithItsHistory)
    ->ArgName("tmpfs")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
