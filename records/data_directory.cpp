// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/data_directory.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>

#include "records/file_calls.h"
#include "records/file_status.h"
#include "records/rollback_journal.h"

namespace records {

namespace {

// 0 when a file can be created in the folder, else the error that refused it. The probe file is
// removed at once.
int WriteError(const QString& folder) {
  QByteArray probe = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".tamvero-XXXXXX")));
  const int fd = os::CreateUnique(probe.data());
  if (fd < 0) return errno;
  os::Close(fd);
  os::Unlink(probe.constData());
  return 0;
}

}  // namespace

PreparedFolder PrepareDataFolder(const QString& folder) {
  PreparedFolder result;
  result.path = QDir::cleanPath(QDir::current().absoluteFilePath(folder));
  const QFileInfo info(result.path);
  if (!info.exists() && !info.isSymLink()) {
    if (const int error = os::MakeFolders(QFile::encodeName(result.path).constData()); error != 0) {
      result.status = FileStatus::Failure(FileStatus::Problem::FolderNotMade, result.path, error);
      return result;
    }
  }
  if (!QFileInfo(result.path).isDir()) {
    result.status = FileStatus::Failure(FileStatus::Problem::NotAFolder, result.path);
    return result;
  }
  if (const int error = WriteError(result.path); error != 0) {
    result.state = PreparedFolder::State::ReadOnly;
    // A file that may be written still is, its journal kept in the user's state folder.
    result.status = FileStatus::Failure(FileStatus::Problem::FolderReadOnly, result.path, error)
                        .with({RollbackJournal::StateFolder()});
    return result;
  }
  result.state = PreparedFolder::State::Writable;
  return result;
}

QString MenuDataFolder(const QString& homeFolder) {
  return QDir(homeFolder).filePath(QStringLiteral("Tamvero"));
}

}  // namespace records
