// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <mutex>
#include <set>

#include "records/file_calls.h"

namespace records {

namespace {

// A folder that nobody but this user can enter or change: a real folder (not a link), owned by
// this user, with no rights for the group or others.
bool IsPrivateFolder(const QByteArray& path) {
  struct stat info {};
  return os::LStat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
         info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

// `path` as a private folder: made with mode 0700 when missing, then checked.
bool MakePrivateFolder(const QByteArray& path) {
  os::MakeFolder(path.constData(), 0700);
  return IsPrivateFolder(path);
}

// The lock files this program holds: a second lock of its own on one of them would wait for the
// first, as flock locks belong to each opening.
struct HeldLocks {
  std::mutex mutex;
  std::set<QByteArray> paths;
};

HeldLocks& Held() {
  static HeldLocks held;
  return held;
}

}  // namespace

QString OneProgramFolder() {
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (runtime.startsWith('/') && IsPrivateFolder(runtime)) return QFile::decodeName(runtime);
  const QByteArray inTemp = QFile::encodeName(
      QDir(QDir::tempPath()).filePath(QStringLiteral("tamvero-%1").arg(::getuid())));
  if (MakePrivateFolder(inTemp)) return QFile::decodeName(inTemp);
  // The folder for temporary files is taken by someone else's folder or link of that name.
  QByteArray cache = qgetenv("XDG_CACHE_HOME");
  if (!cache.startsWith('/')) cache = QFile::encodeName(QDir::homePath()) + "/.cache";
  os::MakeFolder(cache.constData(), 0700);
  if (MakePrivateFolder(cache + "/tamvero")) return QFile::decodeName(cache + "/tamvero");
  return {};
}

QString CanonicalFolderPath(const QString& folder) {
  const QFileInfo info(folder);
  return info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

QString FolderSocketPath(const QString& folder) {
  const QString privateFolder = OneProgramFolder();
  if (privateFolder.isEmpty()) return {};
  const QByteArray hash =
      QCryptographicHash::hash(CanonicalFolderPath(folder).toUtf8(), QCryptographicHash::Sha256);
  return QDir(privateFolder)
      .filePath(
          QStringLiteral("tamvero-%1.socket").arg(QString::fromLatin1(hash.toHex().left(32))));
}

FolderLock::~FolderLock() {
  release();
}

FolderLock::Result FolderLock::take(const QString& folder) {
  release();
  error_ = 0;
  const QString socket = FolderSocketPath(folder);
  if (socket.isEmpty()) {
    path_.clear();
    return Result::NoPrivateFolder;
  }
  path_ = QFile::encodeName(socket) + ".lock";
  HeldLocks& held = Held();
  const std::lock_guard guard(held.mutex);
  if (held.paths.count(path_) != 0) return Result::HeldHere;
  const int fd = os::Open(path_.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    error_ = errno;
    return Result::Unusable;
  }
  int locked;
  do {
    locked = os::LockWhole(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    const int error = errno;
    os::Close(fd);
    // Only a lock that another program holds means that the folder is taken; a file system that
    // keeps no locks cannot tell.
    if (error == EWOULDBLOCK) return Result::HeldElsewhere;
    error_ = error;
    return Result::Unusable;
  }
  fd_ = fd;
  held.paths.insert(path_);
  return Result::Taken;
}

void FolderLock::release() {
  if (fd_ < 0) return;
  {
    HeldLocks& held = Held();
    const std::lock_guard guard(held.mutex);
    held.paths.erase(path_);
  }
  os::Close(fd_);
  fd_ = -1;
}

QString HoldFolderForChange(FolderLock& lock, const QString& folder) {
  if (lock.take(folder) != FolderLock::Result::HeldElsewhere) return {};
  return QStringLiteral("Tamvero se složkou „%1“ právě běží; ukončete ho a zkuste to znovu.")
      .arg(QDir::toNativeSeparators(folder));
}

}  // namespace records
