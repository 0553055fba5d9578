// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the screens on real widgets under the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // What the pages written keep in the history of pages goes into a folder of the run's own,
  // never into the user's state folder.
  const QTemporaryDir state(QDir::tempPath() + QStringLiteral("/tamvero-bench-state-XXXXXX"));
  qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
