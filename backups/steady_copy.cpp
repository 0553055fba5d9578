// SPDX-License-Identifier: GPL-3.0-or-later
#include "backups/steady_copy.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <thread>

#include "records/file_calls.h"
#include "records/own_writes.h"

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

// One reading of the file: 0, or the errno; `steady` is false when someone else changed it
// meanwhile.
int ReadOnce(const QByteArray& path, std::int64_t piece, QByteArray& bytes, bool& steady) {
  steady = false;
  const int fd = os::Open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno;
  int error = 0;
  {
    records::WriteWatch watch(fd);
    error = watch.error();
    std::int64_t at = 0;
    std::int64_t end = 0;
    bytes.clear();
    while (error == 0) {
      // Room for the file as long as it was at the last piece, and for a piece more.
      if (bytes.size() < at + piece) bytes.resize(qsizetype(std::max(at, end) + piece));
      std::int64_t done = 0;
      error = watch.readPiece(at, bytes.data() + at, piece, done, end);
      at += done;
      if (at >= end || done == 0) break;
    }
    // Records that this program took away again behind the end meanwhile are not kept.
    bytes.truncate(qsizetype(std::min(at, end)));
    struct stat now {};
    bool elsewhere = true;
    if (error == 0) error = watch.changedElsewhere(elsewhere, &now);
    // A name that leads to another file now (one renamed over it) is read again from its name.
    struct stat named {};
    if (error == 0 && !elsewhere) {
      if (os::Stat(path.constData(), &named) == 0)
        steady = named.st_dev == now.st_dev && named.st_ino == now.st_ino;
      else if (errno != ENOENT)
        error = errno;
    }
  }
  os::Close(fd);
  return error;
}

}  // namespace

int CopySteadily(const QString& path, int recordLength, QByteArray& bytes) {
  const QByteArray encoded = QFile::encodeName(path);
  const std::int64_t piece = PieceOf(recordLength);
  for (int reading = 1; reading <= kReadings; ++reading) {
    // Another program's writes come in bursts (a sync engine putting a file down): a short
    // pause lets one end.
    if (reading > 1) std::this_thread::sleep_for(std::chrono::milliseconds(50 * (reading - 1)));
    bool steady = false;
    if (const int error = ReadOnce(encoded, piece, bytes, steady); error != 0) return error;
    if (steady) return 0;
  }
  bytes.clear();
  return kChangedWhileRead;
}

}  // namespace backups
