// SPDX-License-Identifier: GPL-3.0-or-later
// The window stays responsive while the folder is backed up: ">>>" on a changed page of a book
// section of the full folder (every catalogue at its largest, about 320 MB), each flip writing
// its page with the journal and the history, while backups of the whole folder are made one after
// another in a thread beside it, as the running program makes its hourly one; and the same flips
// without a backup; with the folder, the history and the backups on the disk of the temporary
// folder, where the flips wait for the disk, and on tmpfs (/dev/shm), where only the processors,
// the memory and the program's own locks are shared. "slowest ms" is the slowest flip, "backups"
// how many were made meanwhile.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "backups/folder_backup.h"
#include "bench/catalogue_folder.h"
#include "forms/form_registry.h"
#include "records/catalogue_files.h"
#include "screens/book_section.h"
#include "screens/desk.h"

namespace {

// The full folder in a new folder inside `base`.
struct FullFolder {
  explicit FullFolder(const QString& base)
      : dir(base + QStringLiteral("/tamvero-bench-XXXXXX")), folder(dir.path(), {}) {}
  QTemporaryDir dir;
  bench::CatalogueFolder folder;
};

// Written once for every run on each file system: it takes a while.
const FullFolder& FullFolderOn(bool tmpfs) {
  if (tmpfs) {
    static const FullFolder inMemory(QStringLiteral("/dev/shm"));
    return inMemory;
  }
  static const FullFolder onDisk(QDir::tempPath());
  return onDisk;
}

// The program's own folders (the history, the backups) in a new folder inside `base` while it
// lives.
class ProgramFolders {
 public:
  explicit ProgramFolders(const QString& base) : root_(base + QStringLiteral("/tamvero-XXXXXX")) {
    for (const char* name : {"XDG_STATE_HOME", "XDG_DATA_HOME"}) {
      saved_.emplace_back(name, qgetenv(name));
      qputenv(name, QFile::encodeName(root_.filePath(QString::fromLatin1(name))));
    }
  }
  ~ProgramFolders() {
    for (const auto& [name, value] : saved_) qputenv(name, value);
  }

 private:
  QTemporaryDir root_;
  std::vector<std::pair<const char*, QByteArray>> saved_;
};

// Backups of the folder one after another while it lives.
class BackupsBeside {
 public:
  explicit BackupsBeside(const records::DataFolder& folder)
      : thread_([this, folder] {
          while (!stop_) (backups::MakeBackup(folder).path.isEmpty() ? failed_ : made_)++;
        }) {}
  ~BackupsBeside() { stop(); }
  // Waits for the backup under way; how many were made, and how many failed.
  std::pair<int, int> stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return {made_, failed_};
  }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<int> made_{0};
  std::atomic<int> failed_{0};
  std::thread thread_;
};

void BM_PageFlipDuringBackup(benchmark::State& state) {
  const bool tmpfs = state.range(1) != 0;
  const QString path = FullFolderOn(tmpfs).dir.path();
  ProgramFolders programFolders(tmpfs ? QStringLiteral("/dev/shm") : QDir::tempPath());
  records::CatalogueFiles files{records::DataFolder(path)};
  screens::Desk desk(files);
  auto& screen = forms::Load<screens::Obor<1>>(desk);
  screen.showModeless();
  std::optional<BackupsBeside> beside;
  if (state.range(0) != 0) beside.emplace(files.folder());
  using Clock = std::chrono::steady_clock;
  Clock::duration slowest{};
  int round = 0;
  for (auto _ : state) {
    ++round;
    const auto start = Clock::now();
    screen.textBox(QStringLiteral("Text5")).setText(QStringLiteral("Čapek %1").arg(round));
    screen.button(round % 2 ? QStringLiteral("Command2") : QStringLiteral("Command1")).click();
    slowest = std::max(slowest, Clock::now() - start);
  }
  if (beside) {
    const auto [made, failed] = beside->stop();
    state.counters["backups"] = made;
    if (failed > 0) state.SkipWithError("a backup beside the flips failed");
  }
  state.counters["slowest ms"] = std::chrono::duration<double, std::milli>(slowest).count();
  screen.unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_PageFlipDuringBackup)
    ->ArgNames({"backup", "tmpfs"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->MinTime(5)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
