// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/read_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "records/file_calls.h"
#include "records/link_rule.h"
#include "records/record_file.h"

namespace records {

namespace {

FileStatus Unreadable(int error, const QString& name) {
  return FileStatus::Failure(FileStatus::Problem::NotRead, name, error);
}

}  // namespace

FileStatus ReadOnlyFile::open(const QString& name) {
  close();
  int fd;
  // Another user's link is refused as every file's is (link_rule.h); any other failure to open
  // is one to read.
  if (FileStatus opened = OpenForReading(folder_.resolve(name), name, fd); !opened.ok())
    return opened.problem() == FileStatus::Problem::ForeignLink
               ? opened
               : Unreadable(opened.osError(), name);
  if (fd < 0) return FileStatus::Success();

  struct stat info {};
  if (os::FStat(fd, &info) != 0) {
    const int error = errno;
    os::Close(fd);
    return Unreadable(error, name);
  }
  if (S_ISDIR(info.st_mode)) {
    os::Close(fd);
    return Unreadable(EISDIR, name);
  }
  fd_ = fd;
  name_ = name;
  size_ = S_ISREG(info.st_mode) ? std::int64_t(info.st_size) : 0;
  return FileStatus::Success();
}

void ReadOnlyFile::close() {
  if (fd_ >= 0) os::Close(fd_);
  fd_ = -1;
  size_ = 0;
}

FileStatus ReadOnlyFile::readAt(std::int64_t offset, qsizetype length, char* out,
                                qsizetype* read) const {
  size_t done = 0;
  if (fd_ >= 0) {
    if (const int error = os::ReadFully(fd_, off_t(offset), out, size_t(length), done); error != 0)
      return Unreadable(error, name_);
  }
  std::memset(out + done, 0, size_t(length) - done);
  if (read != nullptr) *read = qsizetype(done);
  return FileStatus::Success();
}

FileStatus ReadOnlyFile::cutShort(int recordLength) const {
  struct stat info {};
  if (os::FStat(fd_, &info) != 0) return Unreadable(errno, name_);
  return FileStatus::Failure(FileStatus::Problem::FileChanged, name_)
      .with({QString::number(CountRecords(size_, recordLength)),
             QString::number(CountRecords(info.st_size, recordLength))});
}

}  // namespace records
