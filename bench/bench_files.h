// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Catalogue files of many records in a temporary data folder, with the record files over it.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <type_traits>

#include "records/catalogue_files.h"
#include "records/record_types.h"
#include "screens/desk.h"
#include "tests/support/record_texts.h"

namespace bench {

// A file `name` of `count` copies of one record, in a new folder inside `base`.
class CatalogueFile {
 public:
  CatalogueFile(const QString& name, const QByteArray& record, int count,
                const QString& base = QDir::tempPath())
      : dir_(base + QStringLiteral("/tamvero-bench-XXXXXX")),
        name_(name),
        files_(records::DataFolder(dir_.path())),
        desk_(files_) {
    QByteArray all;
    all.reserve(qsizetype(count) * record.size());
    for (int p = 0; p < count; ++p) all += record;
    QFile file(path());
    file.open(QIODevice::WriteOnly);
    file.write(all);
  }
  QString path() const { return dir_.filePath(name_); }
  // The record files of the folder, for the windows measured.
  records::CatalogueFiles& files() { return files_; }
  // What a screen of type Screen is made from: the desk for a book section, else the files.
  template <typename Screen>
  auto& madeFrom() {
    if constexpr (std::is_constructible_v<Screen, const screens::Desk&>)
      return desk_;
    else
      return files_;
  }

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
  QString name_;
  records::CatalogueFiles files_;
  screens::Desk desk_;
};

// A full-looking book page: ten rows with every column filled.
inline QByteArray BookPageBytes() {
  records::BookPage page;
  for (int r = 0; r < 10; ++r) {
    testing_support::SetCell(page, r, 0, QString::number(r + 1));
    testing_support::SetCell(page, r, 1, QStringLiteral("A-%1").arg(r));
    testing_support::SetCell(page, r, 2, QStringLiteral("19%1").arg(r * 7 % 100));
    testing_support::SetCell(page, r, 3, QStringLiteral("Čapek Karel"));
    testing_support::SetCell(page, r, 4, QStringLiteral("Válka s mloky a jiné povídky"));
  }
  return page.bytes();
}

// Section 1 of the books with `pages` such pages.
class BookFile : public CatalogueFile {
 public:
  explicit BookFile(int pages, const QString& base = QDir::tempPath())
      : CatalogueFile(QStringLiteral("kniho1.dat"), BookPageBytes(), pages, base) {}
};

}  // namespace bench
