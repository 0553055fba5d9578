#include "records/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

#include "records/data_directory.h"

namespace records {

namespace {

bool IsPermissionError(int error) {
  return error == EACCES || error == EPERM || error == EROFS;
}

int OpenPath(const QString& path, int flags) {
  const QByteArray encoded = QFile::encodeName(path);
  int fd;
  do {
    fd = ::open(encoded.constData(), flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// The length of a regular file; a device has none.
bool FileLength(int fd, std::int64_t& bytes) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return false;
  bytes = S_ISREG(info.st_mode) ? std::int64_t(info.st_size) : 0;
  return true;
}

// Writes every byte or returns the error that stopped it.
int WriteFully(int fd, std::int64_t offset, QByteArrayView bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t written =
        ::pwrite(fd, bytes.data() + done, size_t(bytes.size() - done), off_t(offset + done));
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A regular file that takes no byte at all has no room left for it.
    if (written == 0) return ENOSPC;
    done += written;
  }
  return 0;
}

// Special files such as /dev/full cannot be synchronised and say so with EINVAL or EROFS; there
// is nothing to wait for then.
int SyncData(int fd) {
  int result;
  do {
    result = ::fdatasync(fd);
  } while (result != 0 && errno == EINTR);
  if (result == 0 || errno == EINVAL || errno == EROFS) return 0;
  return errno;
}

}  // namespace

FileStatus DataFile::open(const QString& name) {
  close();
  name_ = name;
  const QString path = ResolveDataFile(name);
  fd_ = OpenPath(path, O_RDWR | O_CREAT);
  if (fd_ >= 0) return FileStatus::Success();

  const int writeError = errno;
  if (IsPermissionError(writeError)) {
    fd_ = OpenPath(path, O_RDONLY);
    if (fd_ >= 0) {
      readOnly_ = true;
      return FileStatus::Failure(FileStatus::Problem::NoPermission, name_, writeError);
    }
    // A missing file that the folder does not let us create.
    if (errno == ENOENT) return FileStatus::FromErrno(writeError, name_);
    return FileStatus::Failure(FileStatus::Problem::NotOpen, name_, errno);
  }
  if (writeError == ENOSPC || writeError == EDQUOT) return FileStatus::FromErrno(writeError, name_);
  return FileStatus::Failure(FileStatus::Problem::NotOpen, name_, writeError);
}

void DataFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  readOnly_ = false;
}

FileStatus DataFile::size(std::int64_t& bytes) const {
  bytes = 0;
  if (fd_ < 0) return FileStatus::Failure(FileStatus::Problem::NotOpen, name_);
  if (!FileLength(fd_, bytes)) return FileStatus::FromErrno(errno, name_);
  return FileStatus::Success();
}

FileStatus DataFile::readAt(std::int64_t offset, int length, QByteArray& out) const {
  out = QByteArray(length, '\0');
  if (fd_ < 0) return FileStatus::Failure(FileStatus::Problem::NotOpen, name_);
  int done = 0;
  while (done < length) {
    const ssize_t got =
        ::pread(fd_, out.data() + done, size_t(length - done), off_t(offset + done));
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      out.fill('\0');
      return FileStatus::FromErrno(error, name_);
    }
    if (got == 0) break;  // the end of the file: the rest stays zero
    done += int(got);
  }
  return FileStatus::Success();
}

FileStatus DataFile::writeAt(std::int64_t offset, QByteArrayView bytes) {
  if (fd_ < 0) return FileStatus::Failure(FileStatus::Problem::NotOpen, name_);
  if (readOnly_) return FileStatus::Failure(FileStatus::Problem::NoPermission, name_, EACCES);

  std::int64_t formerLength = 0;
  if (!FileLength(fd_, formerLength)) return FileStatus::FromErrno(errno, name_);

  int error = WriteFully(fd_, offset, bytes);
  if (error == 0) error = SyncData(fd_);
  if (error == 0) return FileStatus::Success();

  // Take back only what this write added beyond the former end of the file.
  std::int64_t lengthNow = 0;
  if (FileLength(fd_, lengthNow) && lengthNow > formerLength) {
    while (::ftruncate(fd_, off_t(formerLength)) != 0 && errno == EINTR) {
    }
  }
  return FileStatus::FromErrno(error, name_);
}

}  // namespace records
