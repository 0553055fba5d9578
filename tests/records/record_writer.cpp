// SPDX-License-Identifier: GPL-3.0-or-later
// A program that writes numbered pages into a book section file without end, saying the number
// of each write on its output once the write has been reported done. The crash test kills it.
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <cstdio>

#include "records/data_folder.h"
#include "records/record_file.h"
#include "records/record_types.h"
#include "tests/records/numbered_record.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: record_writer FOLDER FIRST-WRITE\n");
    return 2;
  }
  records::RecordFileOf<records::BookPage> file(
      records::DataFolder(QString::fromLocal8Bit(argv[1])), QStringLiteral("kniho1.dat"));
  if (!file.OpenRecordFile().ok()) return 1;
  records::BookPage page;
  for (long long seq = QByteArray(argv[2]).toLongLong();; ++seq) {
    page.setBytes(records_testing::NumberedRecord(seq, page.length()));
    if (!file.PutRecord(records_testing::SlotOf(seq), page).ok()) return 1;
    const QByteArray said = QByteArray::number(seq) + '\n';
    if (::write(STDOUT_FILENO, said.constData(), size_t(said.size())) != said.size()) return 1;
  }
}
