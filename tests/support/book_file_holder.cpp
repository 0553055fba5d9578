// SPDX-License-Identifier: GPL-3.0-or-later
// A second program on the data folder: opens one book section file as a book screen does and
// holds it until its input ends, writing pages when told to.
//
//   book_file_holder FOLDER FILE
//
// It prints "opened COUNT ok" or "opened COUNT MESSAGE" at once; then each input line
// "put N AUTHOR" writes page N with AUTHOR in the first row and prints "put ok" or
// "put refused MESSAGE".
#include <QStringList>
#include <cstdio>
#include <iostream>
#include <string>

#include "records/data_folder.h"
#include "records/record_file.h"
#include "records/record_types.h"
#include "tests/support/record_texts.h"

namespace {

void Say(const QString& line) {
  std::fputs(line.toUtf8().append('\n').constData(), stdout);
  std::fflush(stdout);
}

QString Outcome(const records::FileStatus& status) {
  return status.ok() ? QStringLiteral("ok") : status.message();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  records::RecordFileOf<records::BookPage> file(
      records::DataFolder(QString::fromLocal8Bit(argv[1])), QString::fromLocal8Bit(argv[2]));
  const records::FileStatus opened = file.OpenRecordFile();
  Say(QStringLiteral("opened %1 %2").arg(file.RecordCount()).arg(Outcome(opened)));

  std::string line;
  while (std::getline(std::cin, line)) {
    const QStringList words = QString::fromStdString(line).split(u' ');
    if (words.size() != 3 || words[0] != QStringLiteral("put")) return 2;
    records::BookPage page;
    testing_support::SetCell(page, 0, 0, QStringLiteral("1"));
    testing_support::SetCell(page, 0, 3, words[2]);
    const records::FileStatus put = file.PutRecord(words[1].toInt(), page);
    Say(put.ok() ? QStringLiteral("put ok") : QStringLiteral("put refused ") + put.message());
  }
  file.CloseRecordFile();
  return 0;
}
