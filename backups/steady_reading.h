// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A data file read from its start to its end while this program and others may go on writing
// it, so that a backup never keeps a file whose first part is as it was and the rest as it is
// now.
//
// The file is read in pieces of whole records (at most 64 KB), each kept only when no write of
// this program went into it halfway (records/own_writes.h): a page that this program writes
// meanwhile is in the reading whole, as it was or as it is now, and the page write does not wait
// for the backup. At the end the reading tells whether anyone else changed the file while it was
// read (its identity, length or times of change are not where this program's writes left them,
// or its name leads to another file now); such a file is read again, by itself.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "records/own_writes.h"

namespace backups {

// What a backup gives for a file that another program changed at every reading: any copy of it
// may hold part of it as it was and part as it is.
inline constexpr int kChangedWhileRead = -2;

// How many times a backup reads a file before it counts as changing all the time.
inline constexpr int kReadings = 5;

class SteadyReading {
 public:
  SteadyReading() = default;
  ~SteadyReading() { close(); }
  SteadyReading(const SteadyReading&) = delete;
  SteadyReading& operator=(const SteadyReading&) = delete;

  // Opens the file at `path`, of records `recordLength` bytes long (0 for a file of no
  // catalogue), and begins to watch it. 0 or the errno.
  int open(const QString& path, int recordLength);
  // Gives up to `length` of the next bytes of the file; `done` is 0 at its end. 0 or the errno.
  int read(char* bytes, std::int64_t length, std::int64_t& done);
  // After the last read: whether the file is as the reading found it but for this program's own
  // writes, still under its name and no shorter than what was read. 0 or the errno.
  int finish(bool& steady);
  void close();

 private:
  QByteArray path_;
  std::int64_t piece_ = 0;
  int fd_ = -1;
  std::unique_ptr<records::WriteWatch> watch_;
  QByteArray buffer_;      // the piece read last
  std::int64_t from_ = 0;  // what of it has been given
  std::int64_t to_ = 0;    // its length
  std::int64_t at_ = 0;    // where in the file the next piece begins
};

}  // namespace backups
