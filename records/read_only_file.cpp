// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/read_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "records/file_calls.h"
#include "records/guarded_read.h"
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
  if (mapped_ != nullptr) os::Unmap(mapped_, size_t(size_));
  mapped_ = nullptr;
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

void ReadOnlyFile::map() {
  if (fd_ < 0 || size_ <= 0 || mapped_ != nullptr) return;
  // At a multiple of the span, so that the system maps a span's pages (also a large piece of its
  // cache at once) without reaching into the next span.
  mapped_ = os::MapForReading(fd_, size_t(size_), size_t(kSpan));
}

FileStatus ReadOnlyFile::lookAt(std::int64_t offset, qsizetype length, int recordLength,
                                void (*look)(void* context, const char* bytes),
                                void* context) const {
  const char* bytes = mapped_ + offset;
  auto lookThere = [look, context, bytes] { look(context, bytes); };
  const bool whole = ReadGuarded(bytes, size_t(length), lookThere);
  // The span's pages leave the program's memory (the system's cache keeps them), so that a search
  // holds no more of them than a span for each of its threads. The span is given back whole, as
  // the system maps the pages of a span together (up to all of them at once where its cache
  // holds them in one piece) but never across its edge, so that no page stays mapped behind.
  const std::int64_t span = offset / kSpan * kSpan;
  os::GiveBack(mapped_ + span, size_t(std::min(span + kSpan, size_) - span));
  return whole ? FileStatus::Success() : cutShort(recordLength);
}

FileStatus ReadOnlyFile::cutShort(int recordLength) const {
  struct stat info {};
  if (os::FStat(fd_, &info) != 0) return Unreadable(errno, name_);
  return FileStatus::Failure(FileStatus::Problem::FileChanged, name_)
      .with({QString::number(CountRecords(size_, recordLength)),
             QString::number(CountRecords(info.st_size, recordLength))});
}

}  // namespace records
