// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/file_lock.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <utility>

#include "records/file_calls.h"

namespace records {

namespace {

using FileId = std::pair<dev_t, ino_t>;

// The files this program holds, each with the opening that took the lock.
struct Holders {
  std::mutex mutex;
  std::map<FileId, int> openings;
};

Holders& Held() {
  static Holders holders;
  return holders;
}

int SetLock(int fd, int command) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;  // to the end of the file, however long it grows
  int result;
  do {
    result = os::Lock(fd, command, &lock);
  } while (result != 0 && errno == EINTR);
  return result == 0 ? 0 : errno;
}

}  // namespace

FileStatus LockForWriting(int fd, const QString& fileName) {
  struct stat info {};
  if (os::FStat(fd, &info) != 0) return FileStatus::Success();
  const FileId id{info.st_dev, info.st_ino};
  Holders& held = Held();
  const std::lock_guard guard(held.mutex);
  if (held.openings.count(id) != 0) return FileStatus::Success();

  // A lock of the open file first; a kernel that does not know it takes the program's lock.
  int error = SetLock(fd, F_OFD_SETLK);
  if (error == EINVAL) error = SetLock(fd, F_SETLK);
  if (error == 0) {
    held.openings[id] = fd;
    return FileStatus::Success();
  }
  if (error == EAGAIN || error == EACCES)
    return FileStatus::Failure(FileStatus::Problem::HeldElsewhere, fileName);
  return FileStatus::Success();  // no locks here (ENOLCK, EOPNOTSUPP, …): written as before
}

void ReleaseLock(int fd) {
  Holders& held = Held();
  const std::lock_guard guard(held.mutex);
  for (auto it = held.openings.begin(); it != held.openings.end(); ++it) {
    if (it->second == fd) {
      held.openings.erase(it);
      return;
    }
  }
}

}  // namespace records
