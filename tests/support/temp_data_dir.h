// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh temporary data folder with the catalogues' record files in it, for the lifetime of the
// object, and a fresh state folder ($XDG_STATE_HOME) and data folder ($XDG_DATA_HOME) of the
// user's beside it.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <map>

#include "records/catalogue_files.h"

namespace testing_support {

class TempDataDir {
 public:
  TempDataDir();
  ~TempDataDir();
  QString path() const { return dir_.path(); }
  QString statePath() const { return state_.path(); }
  QString userDataPath() const { return userData_.path(); }
  QString filePath(const QString& name) const { return dir_.filePath(name); }
  const records::DataFolder& folder() const { return files_.folder(); }
  // The record files that the windows under test are given.
  records::CatalogueFiles& files() { return files_; }
  // Writes or reads a whole file inside the folder.
  void write(const QString& name, const QByteArray& bytes) const;
  QByteArray read(const QString& name) const;
  qint64 size(const QString& name) const;
  // Every entry of the folder (folders read as empty) with its bytes, to compare before and
  // after something that must change no file.
  std::map<QString, QByteArray> snapshot() const;

 private:
  QTemporaryDir dir_;
  QTemporaryDir state_;
  QTemporaryDir userData_;
  QByteArray formerState_;
  QByteArray formerUserData_;
  records::CatalogueFiles files_;
};

}  // namespace testing_support
