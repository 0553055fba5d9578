// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/private_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <string>
#include <vector>

#include "records/file_calls.h"

namespace records {

// Makes a private temporary folder and later deletes it with its entries. path_ ties the methods
// together: create() sets it, filePath() builds on it, and remove(), also run by the destructor,
// empties it.
PrivateFolder::~PrivateFolder() {
  remove();
}

FileStatus PrivateFolder::create() {
  // A repeated create() drops the earlier folder first, since path_ can hold only one.
  remove();
  const QString base = QDir::tempPath();
  QByteArray name = QFile::encodeName(QDir(base).filePath(QStringLiteral("tamvero-XXXXXX")));
  if (os::CreateUniqueFolder(name.data()) != 0)
    return FileStatus::Failure(FileStatus::Problem::FolderNotMade,
                               QDir::toNativeSeparators(QDir(base).filePath("tamvero-…")), errno);
  path_ = QFile::decodeName(name);
  // Made as the user's own with mode 0700; anything else is not relied on.
  struct stat info {};
  int error = 0;
  // Looked at without following a link, so a link fails S_ISDIR; mode 0750 leaves 050 under the
  // mask and gives EPERM.
  if (os::LStat(name.constData(), &info) != 0)
    error = errno;
  else if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0)
    error = EPERM;
  if (error != 0) {
    // Copied before remove() clears path_, so the failure can still name the folder.
    const QString made = QDir::toNativeSeparators(path_);
    remove();
    return FileStatus::Failure(FileStatus::Problem::FolderNotMade, made, error);
  }
  return FileStatus::Success();
}

QString PrivateFolder::filePath(const QString& name) const {
  return QDir(path_).filePath(name);
}

// Results of the deletions are ignored and path_ is cleared regardless, so a second call does
// nothing.
void PrivateFolder::remove() {
  if (path_.isEmpty()) return;
  const QByteArray folder = QFile::encodeName(path_);
  std::vector<std::string> names;
  if (os::ListFolder(folder.constData(), names) == 0)
    for (const std::string& name : names)
      os::RemoveEntry((folder + '/' + name.c_str()).constData());
  os::RemoveFolder(folder.constData());
  path_.clear();
}

}  // namespace records
