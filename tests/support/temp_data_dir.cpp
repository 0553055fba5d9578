// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/temp_data_dir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testing_support {

// Redirects the two XDG variables to temporary folders while the object lives and gives tests
// whole-file access to the data folder. The former values are read in the initializer list, before
// the body overwrites them, and the destructor puts them back.
TempDataDir::TempDataDir()
    : formerState_(qgetenv("XDG_STATE_HOME")),
      formerUserData_(qgetenv("XDG_DATA_HOME")),
      files_(records::DataFolder(dir_.path())) {
  EXPECT_TRUE(dir_.isValid());
  EXPECT_TRUE(state_.isValid());
  EXPECT_TRUE(userData_.isValid());
  qputenv("XDG_STATE_HOME", QFile::encodeName(state_.path()));
  qputenv("XDG_DATA_HOME", QFile::encodeName(userData_.path()));
}

namespace {

void PutBack(const char* variable, const QByteArray& former) {
  // qgetenv gives the same empty result for an unset variable and an empty one, so both end up
  // unset.
  if (former.isEmpty())
    qunsetenv(variable);
  else
    qputenv(variable, former);
}

}  // namespace

TempDataDir::~TempDataDir() {
  PutBack("XDG_STATE_HOME", formerState_);
  PutBack("XDG_DATA_HOME", formerUserData_);
}

void TempDataDir::write(const QString& name, const QByteArray& bytes) const {
  QFile file(filePath(name));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
  ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray TempDataDir::read(const QString& name) const {
  QFile file(filePath(name));
  // A file that cannot be opened reads the same as an empty one.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

qint64 TempDataDir::size(const QString& name) const {
  return QFileInfo(filePath(name)).size();
}

std::map<QString, QByteArray> TempDataDir::snapshot() const {
  std::map<QString, QByteArray> entries;
  // Hidden entries count too, but the listing does not descend, so a change inside a subfolder
  // goes unnoticed.
  for (const QString& name :
       QDir(path()).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
    entries[name] = read(name);
  return entries;
}

}  // namespace testing_support
