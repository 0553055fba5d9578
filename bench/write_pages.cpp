// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a number of pages into the first book section of a folder as a screen's ">>>" writes
// them, with the rollback journal, for bench/flip_waits.sh to count the waits for the disk under
// strace; with --bez-pojistky the same pages are written without a journal, the yardstick.
#include <QByteArray>
#include <QString>
#include <cstdio>

#include "bench/bench_files.h"
#include "records/data_file.h"
#include "records/data_folder.h"
#include "records/record_file.h"
#include "records/record_types.h"

int main(int argc, char** argv) {
  const bool journaled = !(argc == 4 && QByteArray(argv[1]) == "--bez-pojistky");
  if (argc != (journaled ? 3 : 4)) {
    std::fprintf(stderr, "usage: tamvero_bench_pages [--bez-pojistky] FOLDER PAGES\n");
    return 2;
  }
  const records::DataFolder folder(QString::fromLocal8Bit(argv[argc - 2]));
  const int pages = QByteArray(argv[argc - 1]).toInt();
  records::BookPage page;
  page.setBytes(bench::BookPageBytes());
  if (journaled) {
    records::RecordFileOf<records::BookPage> file(folder, QStringLiteral("kniho1.dat"));
    if (!file.OpenRecordFile().ok()) return 1;
    for (int n = 0; n < pages; ++n)
      if (!file.PutRecord(1 + n % 50, page).ok()) return 1;
    return 0;
  }
  records::DataFile file(folder);
  if (!file.open(QStringLiteral("kniho1.dat")).ok()) return 1;
  file.setJournaled(false);
  for (int n = 0; n < pages; ++n)
    if (!file.writeAt(std::int64_t(n % 50) * page.length(), page.bytes()).ok()) return 1;
  return 0;
}
