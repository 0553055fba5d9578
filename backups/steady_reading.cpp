// SPDX-License-Identifier: GPL-3.0-or-later
#include "backups/steady_reading.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "records/file_calls.h"

namespace backups {

namespace {

namespace os = records::os;

// Small, so that a write of this program seldom comes in while a piece is read (the piece is then
// read again), and large enough that the look at the file per piece costs little beside reading
// it.
constexpr std::int64_t kLargestPiece = 64 << 10;

// Whole records, so that a piece never holds half a page; a file of no catalogue (the book
// sections' names, the instructions: a few kilobytes) in pieces of the largest size, which take
// it whole.
std::int64_t PieceOf(int recordLength) {
  if (recordLength <= 0 || recordLength > kLargestPiece) return kLargestPiece;
  return kLargestPiece / recordLength * recordLength;
}

}  // namespace

int SteadyReading::open(const QString& path, int recordLength) {
  close();
  path_ = QFile::encodeName(path);
  piece_ = PieceOf(recordLength);
  fd_ = os::Open(path_.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0) return errno;
  watch_ = std::make_unique<records::WriteWatch>(fd_);
  if (const int error = watch_->error(); error != 0) {
    close();
    return error;
  }
  buffer_.resize(qsizetype(piece_));
  from_ = to_ = at_ = 0;
  return 0;
}

int SteadyReading::read(char* bytes, std::int64_t length, std::int64_t& done) {
  done = 0;
  if (from_ == to_) {
    std::int64_t got = 0;
    std::int64_t end = 0;
    if (const int error = watch_->readPiece(at_, buffer_.data(), piece_, got, end); error != 0)
      return error;
    at_ += got;
    from_ = 0;
    to_ = got;
  }
  done = std::min(length, to_ - from_);
  std::memcpy(bytes, buffer_.constData() + from_, size_t(done));
  from_ += done;
  return 0;
}

int SteadyReading::finish(bool& steady) {
  steady = false;
  struct stat now {};
  bool elsewhere = true;
  if (const int error = watch_->changedElsewhere(elsewhere, &now); error != 0) return error;
  // Records that this program took away again behind what was read are not kept either.
  if (elsewhere || now.st_size < at_) return 0;
  // A name that leads to another file now (one renamed over it) is read again from its name.
  struct stat named {};
  if (os::Stat(path_.constData(), &named) != 0) return errno == ENOENT ? 0 : errno;
  steady = os::SameFile(named, now);
  return 0;
}

void SteadyReading::close() {
  watch_.reset();
  if (fd_ >= 0) os::Close(fd_);
  fd_ = -1;
}

}  // namespace backups
