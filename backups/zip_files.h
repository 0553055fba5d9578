// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Zip files through libzip, with every file call of ours passing through records/file_calls.h:
// the data files are read through them while the zip is made in memory, and a zip is read whole
// through them before libzip looks at it.

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

namespace backups {

struct ZipInput {
  QString name;          // inside the zip
  QString path;          // the file whose bytes it holds
  int recordLength = 0;  // of its records, read whole; 0 for a file of no catalogue
};

// The zip of `inputs`, each compressed with deflate at its fastest and copied as it was at one
// moment (steady_reading.h); 0, or the errno of the file call that failed (`failedName` names its
// file), kChangedWhileRead for a file that another program changed at every reading, or -1 for a
// failure of libzip.
int MakeZip(const std::vector<ZipInput>& inputs, QByteArray& zip, QString& failedName);

struct ZipEntry {
  QString name;
  qint64 size = 0;
};

// The entries of a whole zip; false for anything that is not one (cut short, damaged).
bool ZipEntries(const QByteArray& zip, std::vector<ZipEntry>& entries);

// Gives the bytes of entry `index` in pieces to `take` (which returns an errno, or 0 to go on);
// 0, the errno `take` returned, or -1 when the entry is damaged (its checksum does not fit).
int ReadZipEntry(const QByteArray& zip, int index, const std::function<int(QByteArrayView)>& take);

}  // namespace backups
