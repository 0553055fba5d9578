// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A data folder that already holds pages in the catalogues an intake adds to, and a copy of a
// source of tests/data/intake in a folder of its own (the report of cut texts goes beside it).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "records/record_types.h"
#include "tests/support/record_texts.h"
#include "tests/support/temp_data_dir.h"

namespace intake_testing {

using records::AudioRecord;
using records::BookPage;
using records::CdRecord;
using records::LoanRecord;
using records::VideoPage;
using testing_support::PageBytes;
using testing_support::RecordBytes;

// The pages the folder holds before: the first book row is the one knihy.csv repeats.
inline const QByteArray& BooksBefore() {
  static const QByteArray bytes =
      PageBytes<BookPage>({{"0001", "X", "2000", "Čapek K.", "Válka s mloky"},
                           {"0002", "X", "2001", "Nový A.", "Něco"}}) +
      PageBytes<BookPage>({{"0003", "X", "2002", "Starý B.", "Jiné"}});
  return bytes;
}
inline const QByteArray& VideoBefore() {
  static const QByteArray bytes = PageBytes<VideoPage>({{"1", "1", "1996", "Kolja", "Drama"}});
  return bytes;
}
inline const QByteArray& CdBefore() {
  static const QByteArray bytes = RecordBytes<CdRecord>({"Má vlast", "Smetana B."});
  return bytes;
}
inline const QByteArray& AudioBefore() {
  static const QByteArray bytes = RecordBytes<AudioRecord>({"Kryl K.", "Rakovina"});
  return bytes;
}
inline const QByteArray& LoansBefore() {
  static const QByteArray bytes =
      RecordBytes<LoanRecord>({"Městská knihovna", "1.10.2026", "1.11.2026", "Babička"});
  return bytes;
}

inline void FillFolder(const testing_support::TempDataDir& dir) {
  dir.write("kniho1.dat", BooksBefore());
  dir.write("Video.dat", VideoBefore());
  dir.write("CD.dat", CdBefore());
  dir.write("Audio.dat", AudioBefore());
  dir.write("Pujc.dat", LoansBefore());
}

// The source copied into a fresh folder; its path.
class SourceCopy {
 public:
  explicit SourceCopy(const char* name) {
    path_ = dir_.filePath(QString::fromUtf8(name));
    EXPECT_TRUE(QFile::copy(QStringLiteral(INTAKE_DATA "/") + QString::fromUtf8(name), path_));
  }
  const QString& path() const { return path_; }
  QString folder() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
  QString path_;
};

}  // namespace intake_testing
