// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/read_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QFile>
#include <cerrno>
#include <cstring>

#include "records/file_calls.h"

namespace records {

namespace {

FileStatus Unreadable(int error, const QString& name) {
  return FileStatus::Failure(FileStatus::Problem::NotRead, name, error);
}

}  // namespace

// A missing file counts as success but leaves nothing open, and readAt then gives zeros. Any file
// opened before is closed first, even if the new one fails.
FileStatus ReadOnlyFile::open(const QString& name) {
  close();
  const QByteArray path = QFile::encodeName(folder_.resolve(name));
  int fd;
  do {
    // Not blocking, so that a pipe of that name cannot hold the caller until someone writes.
    fd = os::Open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return errno == ENOENT ? FileStatus::Success() : Unreadable(errno, name);

  struct stat info {};
  if (os::FStat(fd, &info) != 0) {
    // Kept before the closing, which may change errno.
    const int error = errno;
    os::Close(fd);
    return Unreadable(error, name);
  }
  // The system opens a folder for reading without complaint, so it has to be turned away here.
  if (S_ISDIR(info.st_mode)) {
    os::Close(fd);
    return Unreadable(EISDIR, name);
  }
  fd_ = fd;
  name_ = name;
  // Only a regular file has a meaningful length; a pipe or device counts as 0.
  size_ = S_ISREG(info.st_mode) ? std::int64_t(info.st_size) : 0;
  return FileStatus::Success();
}

void ReadOnlyFile::close() {
  if (fd_ >= 0) os::Close(fd_);
  fd_ = -1;
  size_ = 0;
}

FileStatus ReadOnlyFile::readAt(std::int64_t offset, qsizetype length, char* out) const {
  size_t done = 0;
  if (fd_ >= 0) {
    if (const int error = os::ReadFully(fd_, off_t(offset), out, size_t(length), done); error != 0)
      return Unreadable(error, name_);
  }
  // What the file did not supply becomes zero: a read of 100 bytes that finds 60 clears the last
  // 40, and with no file open all 100.
  std::memset(out + done, 0, size_t(length) - done);
  return FileStatus::Success();
}

}  // namespace records
