// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// obor.dat: the names of the five book sections, one per 128-byte record (record k = section k):
// a 16-bit little-endian length n, then the n characters of the name.

#include <QString>

#include "records/data_file.h"
#include "records/file_status.h"

namespace records {

class SectionNamesFile {
 public:
  static constexpr int kRecordLength = 128;
  static constexpr int kMaxNameLength = 126;
  static constexpr int kSections = 5;

  explicit SectionNamesFile(DataFolder folder, QString fileName = QStringLiteral("obor.dat"));

  FileStatus open();  // creates a missing file empty
  void close();
  // Looks whether the file's name still leads to the file open here; when another file was put
  // under it (renamed over it), that one is opened instead (`replaced`). A closed file stays
  // closed.
  FileStatus followName(bool& replaced);
  bool isOpen() const { return file_.isOpen(); }
  const QString& fileName() const { return fileName_; }

  // The name in record k (1..5); a record beyond the end of the file, or one never written,
  // gives an empty name.
  FileStatus readName(int section, QString& name) const;
  // Writes the name as record k at once; a longer name is cut to 126 characters. The whole
  // 128-byte record is written, zero bytes behind the name.
  FileStatus writeName(int section, QStringView name);

  // The name in what the file holds of one record (less than the whole record where the file
  // ends inside it).
  static QString NameInRecord(QByteArrayView stored);
  // The name as writeName keeps it and readName gives it back: cut, in code page 1250.
  static QString StoredName(QStringView name);

 private:
  static QByteArray RecordOf(QStringView name);

  QString fileName_;
  DataFile file_;
};

}  // namespace records
