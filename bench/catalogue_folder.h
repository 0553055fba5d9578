// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A data folder in which every catalogue holds the largest number of records a file can count
// (about 320 MB in all): a temporary one, or one named, which stays. The files are written record
// by record, so making them costs no memory.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <memory>

#include "records/catalogues.h"
#include "records/record_file.h"
#include "records/record_types.h"

namespace bench {

class CatalogueFolder {
 public:
  // `hitsOf` may put a text into a record of a catalogue (its index among AllCatalogues) before
  // the record is written.
  using Adjust = std::function<void(int catalogue, int page, records::FixedRecord& record)>;

  explicit CatalogueFolder(const Adjust& adjust = {}) : CatalogueFolder(QString(), adjust) {}
  // Into the folder `path`, which exists.
  CatalogueFolder(const QString& path, const Adjust& adjust)
      : temporary_(path.isEmpty() ? std::make_unique<QTemporaryDir>() : nullptr),
        path_(path.isEmpty() ? temporary_->path() : path),
        files_(records::DataFolder(path_)),
        catalogues_(records::AllCatalogues(files_, {})) {
    for (size_t c = 0; c < catalogues_.size(); ++c) write(catalogues_[c], int(c), adjust);
  }

  // Every catalogue of the folder, as AllCatalogues gives them.
  const std::vector<records::CatalogueInfo>& catalogues() const { return catalogues_; }

  const QStringList& paths() const { return paths_; }
  qint64 bytes() const { return bytes_; }

  // Seconds that `LC_ALL=C grep -F -c` takes over every file.
  double grepSeconds(const QString& text) const {
    return secondsOf(QStringLiteral("grep"),
                     QStringList{QStringLiteral("-F"), QStringLiteral("-c"), text} + paths_);
  }
  // Seconds that `cat` takes to copy every file to /dev/null (from the page cache, once the files
  // have been read).
  double catSeconds() const { return secondsOf(QStringLiteral("cat"), paths_); }

 private:
  static double secondsOf(const QString& program, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    const auto start = std::chrono::steady_clock::now();
    process.start(program, arguments);
    process.waitForFinished(-1);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  // Records of plausible text, each with its own number in it.
  static void fill(const records::CatalogueInfo& catalogue, int page, records::FixedRecord& rec) {
    const QString n = QString::number(page);
    switch (catalogue.kind) {
      case records::CatalogueKind::BookSection:
        for (int r = 0; r < 10; ++r) {
          const int k = 5 * r;
          rec.setField(k, QString::number((page - 1) * 10 + r + 1));
          rec.setField(k + 1, QStringLiteral("A-%1").arg(r));
          rec.setField(k + 2, QStringLiteral("19%1").arg((page + r) % 100));
          rec.setField(k + 3, QStringLiteral("Čapek Karel"));
          rec.setField(k + 4, QStringLiteral("Válka s mloky, díl ") + n);
        }
        break;
      case records::CatalogueKind::Video:
        for (int r = 0; r < 10; ++r) {
          const int k = 5 * r;
          rec.setField(k, n.right(4));
          rec.setField(k + 1, QString::number(r + 1));
          rec.setField(k + 2, QStringLiteral("1987"));
          rec.setField(k + 3, QStringLiteral("Pelíšky ") + n);
          rec.setField(k + 4, QStringLiteral("komedie, Česká televize"));
        }
        break;
      case records::CatalogueKind::Disk:
        for (int r = 0; r < 10; ++r) {
          const int k = 3 * r;
          rec.setField(k, n.right(4));
          rec.setField(k + 1, QStringLiteral("Zálohy dokumentů ") + n);
          rec.setField(k + 2,
                       QStringLiteral("dopisy, účetnictví, fotografie z dovolené na Šumavě"));
        }
        break;
      case records::CatalogueKind::Notes:
        rec.setField(0, QStringLiteral("Stránka %1\r\nKoupit mléko, chleba a máslo.\r\n"
                                       "Zavolat panu Dvořákovi kvůli kolu.\r\n")
                            .arg(n)
                            .repeated(10));
        break;
      default:  // audio, CD and the register: the leading fields, then twenty lines
        for (int k = 0; k < rec.fieldCount(); ++k)
          rec.setField(k, k < 3 ? QStringLiteral("Supraphon Praha ") + n
                                : QStringLiteral("Píseň o lásce č. %1").arg(k));
    }
  }

  void write(const records::CatalogueInfo& catalogue, int index, const Adjust& adjust) {
    const QString path = QDir(path_).filePath(catalogue.fileName);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    std::unique_ptr<records::FixedRecord> record = recordOf(catalogue.kind);
    for (int page = 1; page <= records::RecordFile::kMaxRecords; ++page) {
      fill(catalogue, page, *record);
      if (adjust) adjust(index, page, *record);
      file.write(record->bytes());
    }
    paths_ << path;
    bytes_ += file.size();
  }

  static std::unique_ptr<records::FixedRecord> recordOf(records::CatalogueKind kind) {
    using K = records::CatalogueKind;
    switch (kind) {
      case K::BookSection:
        return std::make_unique<records::BookPage>();
      case K::Video:
        return std::make_unique<records::VideoPage>();
      case K::Audio:
        return std::make_unique<records::AudioRecord>();
      case K::Cd:
        return std::make_unique<records::CdRecord>();
      case K::Disk:
        return std::make_unique<records::DiskPage>();
      case K::Notes:
        return std::make_unique<records::NotesPage>();
      case K::Lending:
        return std::make_unique<records::LoanRecord>();
    }
    return nullptr;
  }

  std::unique_ptr<QTemporaryDir> temporary_;
  QString path_;
  records::CatalogueFiles files_;
  std::vector<records::CatalogueInfo> catalogues_;
  QStringList paths_;
  qint64 bytes_ = 0;
};

}  // namespace bench
