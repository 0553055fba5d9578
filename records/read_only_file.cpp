// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/read_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

#include "records/data_directory.h"

namespace records {

int ReadOnlyFile::open(const QString& name) {
  close();
  const QByteArray path = QFile::encodeName(ResolveDataFile(name));
  int fd;
  do {
    // Not blocking, so that a pipe of that name cannot hold the caller until someone writes.
    fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return errno == ENOENT ? 0 : errno;

  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return error;
  }
  if (S_ISDIR(info.st_mode)) {
    ::close(fd);
    return EISDIR;
  }
  fd_ = fd;
  size_ = S_ISREG(info.st_mode) ? std::int64_t(info.st_size) : 0;
  return 0;
}

void ReadOnlyFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  size_ = 0;
}

int ReadOnlyFile::readAt(std::int64_t offset, qsizetype length, char* out) const {
  qsizetype done = 0;
  while (fd_ >= 0 && done < length) {
    const ssize_t got = ::pread(fd_, out + done, size_t(length - done), off_t(offset + done));
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (got == 0) break;
    done += got;
  }
  std::memset(out + done, 0, size_t(length - done));
  return 0;
}

}  // namespace records
