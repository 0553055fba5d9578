// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/user_folders.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "records/file_calls.h"

namespace records {

// Works out the user's data folder as a path without making it, and separately makes folders and
// checks them. MakeOwnFolder creates first and inspects afterwards, so a refusal can leave folders
// behind.
QString ProgramDataFolder() {
  QString base = qEnvironmentVariable("XDG_DATA_HOME");
  if (!QDir::isAbsolutePath(base)) base = QDir::home().filePath(QStringLiteral(".local/share"));
  return QDir(base).filePath(QStringLiteral("tamvero"));
}

int MakeOwnFolder(const QString& root, const QString& folder) {
  if (const int error = os::MakeFolders(QFile::encodeName(folder).constData(), 0700); error != 0)
    return error;
  // Every folder from the root on must be a folder itself, not a link that leads elsewhere.
  const QString rootPath = QDir::cleanPath(root);
  // Climbs from the innermost folder to the root, both cleaned so that they compare as text: root
  // /a/b with folder /a/b/c checks c, then b.
  for (QString at = QDir::cleanPath(folder);
       at.startsWith(rootPath) && at.size() >= rootPath.size(); at = QFileInfo(at).path()) {
    struct stat info {};
    if (os::LStat(QFile::encodeName(at).constData(), &info) != 0) return errno;
    if (S_ISLNK(info.st_mode)) return ELOOP;
    if (!S_ISDIR(info.st_mode)) return ENOTDIR;
    if (at == rootPath) break;
  }
  return 0;
}

}  // namespace records
