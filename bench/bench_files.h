#pragma once
// A book section file of many pages in a temporary folder that is the data directory.

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>

#include "records/data_directory.h"
#include "records/record_types.h"

namespace bench {

class BookFile {
 public:
  explicit BookFile(int pages) {
    records::SetDataDirectory(dir_.path());
    records::BookPage page;
    for (int r = 0; r < 10; ++r) {
      page.setCell(r, 0, QString::number(r + 1));
      page.setCell(r, 1, QStringLiteral("A-%1").arg(r));
      page.setCell(r, 2, QStringLiteral("19%1").arg(r * 7 % 100));
      page.setCell(r, 3, QStringLiteral("Čapek Karel"));
      page.setCell(r, 4, QStringLiteral("Válka s mloky a jiné povídky"));
    }
    QByteArray all;
    all.reserve(qsizetype(pages) * page.length());
    for (int p = 0; p < pages; ++p) all += page.bytes();
    QFile file(path());
    file.open(QIODevice::WriteOnly);
    file.write(all);
  }
  ~BookFile() { records::SetDataDirectory(QStringLiteral(".")); }
  QString path() const { return dir_.filePath(QStringLiteral("kniho1.dat")); }

  // Seconds that `grep -c` takes to look for the text in the file.
  double grepSeconds(const QString& text) const {
    QProcess grep;
    grep.setStandardOutputFile(QProcess::nullDevice());
    const auto start = std::chrono::steady_clock::now();
    grep.start(QStringLiteral("grep"), {QStringLiteral("-c"), text, path()});
    grep.waitForFinished();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

 private:
  QTemporaryDir dir_;
};

}  // namespace bench
