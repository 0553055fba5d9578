// SPDX-License-Identifier: GPL-3.0-or-later
// ">>>" on a changed page of a book section: the page is written with its rollback journal (and
// synchronised to the disk) and the next one loaded into the 50 boxes, on the real widgets;
// beside it the same page write without a journal, and the waits for the disk that each makes.
// Measured on the disk of the temporary folder and on tmpfs (/dev/shm), the history of pages in
// a state folder on the same file system, as it lies beside a data folder in the user's home.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <chrono>

#include "bench/bench_files.h"
#include "forms/form_registry.h"
#include "records/data_file.h"
#include "records/file_calls.h"
#include "records/page_history.h"
#include "records/record_file.h"
#include "screens/book_section.h"

namespace {

// Counts the waits for the disk: the synchronisations and the writes that wait for the disk.
class WaitCount : public records::os::CallFilter {
 public:
  WaitCount() { records::os::SetCallFilter(this); }
  ~WaitCount() override { records::os::SetCallFilter(nullptr); }
  WaitCount(const WaitCount&) = delete;
  WaitCount& operator=(const WaitCount&) = delete;
  int intercept(records::os::Call call, size_t&) override {
    if (call == records::os::Call::Sync || call == records::os::Call::SyncedWrite) ++waits_;
    return 0;
  }
  long long waits() const { return waits_; }

 private:
  long long waits_ = 0;
};

using Clock = std::chrono::steady_clock;

// Times one step and counts its waits.
struct Measured {
  Clock::duration time{};
  long long waits = 0;

  template <typename Step>
  void add(const WaitCount& count, Step step) {
    const long long before = count.waits();
    const auto start = Clock::now();
    step();
    time += Clock::now() - start;
    waits += count.waits() - before;
  }
  double microseconds(double rounds) const {
    return std::chrono::duration<double, std::micro>(time).count() / rounds;
  }
};

// The page write as the flip makes it, with the journal, and the same write without one into a
// file of its own (written and waited for once), each in a folder of its own.
class PageWrites {
 public:
  explicit PageWrites(const QString& base)
      : journaledFile_(100, base),
        bareFile_(100, base),
        journaled_(journaledFile_.files().folder(), QStringLiteral("kniho1.dat")),
        bare_(bareFile_.files().folder()) {
    page_.setBytes(bench::BookPageBytes());
    // The first write makes what an opening makes once (the journal file, its folder entry).
    ok_ = journaled_.OpenRecordFile().ok() && bare_.open(QStringLiteral("kniho1.dat")).ok() &&
          journaled_.PutRecord(1, page_).ok() && (bare_.setJournaled(false), true) &&
          bare_.writeAt(0, page_.bytes()).ok();
  }
  bool ok() const { return ok_; }
  void write(int n) { ok_ = journaled_.PutRecord(n, page_).ok() && ok_; }
  void writeBare(int n) {
    ok_ = bare_.writeAt(std::int64_t(n - 1) * page_.length(), page_.bytes()).ok() && ok_;
  }

 private:
  bench::BookFile journaledFile_;
  bench::BookFile bareFile_;
  records::RecordFileOf<records::BookPage> journaled_;
  records::DataFile bare_;
  records::BookPage page_;
  bool ok_ = false;
};

// Each flip is followed, outside the measured time, by the journaled page write alone and by the
// page write without a journal, so that all three share the disk's state: "waits" is the waits
// of a flip, "write us" and "no journal write us" the two writes (the latter waiting once), and
// the flip without a journal is the flip with the first write's time exchanged for the second's;
// "ratio" is the flip over it and "write ratio" the journaled write over the bare one. A change
// kept in the history once more, also outside the measured time, gives "history us", the part of
// a flip that the history takes, and "history share", that part over the rest of the flip. The
// journaled write keeps the page in the history and the bare one does not, so "ratio" charges the
// history to the journal; "ratio, history kept" is the flip over the flip without a journal that
// still keeps its history, as the program's flip does whether it writes a journal or not.
void BM_PageFlipWithChangedPage(benchmark::State& state) {
  const QString base = state.range(0) != 0 ? QStringLiteral("/dev/shm") : QDir::tempPath();
  QTemporaryDir stateFolder(QDir(base).filePath(QStringLiteral("tamvero-state-XXXXXX")));
  const QByteArray formerState = qgetenv("XDG_STATE_HOME");
  qputenv("XDG_STATE_HOME", QFile::encodeName(stateFolder.path()));
  bench::BookFile file(100, base);
  PageWrites writes(base);
  auto& screen = forms::Load<screens::Obor<1>>(file.madeFrom<screens::Obor<1>>());
  screen.showModeless();
  WaitCount count;
  Measured flips, journaled, bare, history;
  const QByteArray page = bench::BookPageBytes();
  // As the screen's record file looked at the folder when it opened the file.
  const records::FolderIdentity seen = records::IdentityOf(file.files().folder());
  int round = 0;
  for (auto _ : state) {
    ++round;
    flips.add(count, [&] {
      screen.textBox(QStringLiteral("Text5")).setText(QStringLiteral("Čapek %1").arg(round));
      screen.button(round % 2 ? QStringLiteral("Command2") : QStringLiteral("Command1")).click();
    });
    state.PauseTiming();
    const int n = 1 + round % 50;
    journaled.add(count, [&] { writes.write(n); });
    bare.add(count, [&] { writes.writeBare(n); });
    history.add(count, [&] {
      records::KeepPageChange(file.files().folder(), seen, QStringLiteral("kniho1.dat"), n,
                              QStringLiteral("Obor1"), page, page);
    });
    state.ResumeTiming();
  }
  if (!writes.ok()) state.SkipWithError("the page writes beside the flip failed");
  const double rounds = double(state.iterations());
  const double flip = flips.microseconds(rounds);
  const double write = journaled.microseconds(rounds);
  const double bareWrite = bare.microseconds(rounds);
  state.counters["waits"] = double(flips.waits) / rounds;
  state.counters["write us"] = write;
  state.counters["no journal write us"] = bareWrite;
  state.counters["no journal waits"] = double(bare.waits) / rounds;
  state.counters["no journal flip us"] = flip - write + bareWrite;
  state.counters["ratio"] = flip / (flip - write + bareWrite);
  state.counters["ratio, history kept"] =
      flip / (flip - write + bareWrite + history.microseconds(rounds));
  state.counters["write ratio"] = write / bareWrite;
  state.counters["history us"] = history.microseconds(rounds);
  state.counters["history share"] =
      history.microseconds(rounds) / (flip - history.microseconds(rounds));
  state.counters["grep -c ms"] = file.grepSeconds(QStringLiteral("Neruda")) * 1000;
  screen.unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  qputenv("XDG_STATE_HOME", formerState);
}
BENCHMARK(BM_PageFlipWithChangedPage)
    ->ArgName("tmpfs")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
