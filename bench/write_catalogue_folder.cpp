// SPDX-License-Identifier: GPL-3.0-or-later
// Writes every catalogue at its largest (about 320 MB) into the folder named, for the benchmarks
// that time whole programs on it. Usage: tamvero_bench_folder FOLDER
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "bench/catalogue_folder.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() != 2 || !QDir().mkpath(arguments[1])) {
    std::fputs("usage: tamvero_bench_folder FOLDER\n", stderr);
    return 2;
  }
  const bench::CatalogueFolder folder(QDir(arguments[1]).absolutePath(), {});
  std::printf("%.1f MB in %lld files\n", double(folder.bytes()) / 1e6,
              static_cast<long long>(folder.paths().size()));
  return 0;
}
