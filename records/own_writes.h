// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// This program's own writes into its data files, told apart from everyone else's, for a reader
// that copies a file whole while the program goes on writing it (a backup).
//
// Every write of the record layer into a data file (a page, records added behind the last ones,
// bytes put back after a failed or cut-off write) is counted as it begins and as it ends
// (OwnWrite). A copying reader reads the file in pieces (WriteWatch::readPiece) and keeps a piece
// only when no write of this program began or was under way while it was read; else it reads the
// piece again. A piece of whole records thus never holds half a page, and a page write never
// waits for a backup: only a reader that found no quiet moment for a piece in a few tries holds
// the writes back for the one piece it then reads.
//
// While a file is watched, each of this program's writes also looks at the file just before and
// just after its bytes go down. A file that was not as the watch found it, or as this program's
// last write left it, has been changed by someone else (another program, a sync engine, a second
// computer); the watch then says so, and the file is read again. The look compares what the
// system tells of the file (its identity, length and times of change), so a foreign write that
// lands within the same tick of the system's clock as the change before it cannot be seen.

#include <sys/stat.h>

#include <cstdint>
#include <mutex>

namespace records {

// Counts a write of this program into the data file open as `fd` while its bytes go down. Two
// counters moved while no copy is being read; the file is looked at only while a watch is on.
class OwnWrite {
 public:
  explicit OwnWrite(int fd);
  ~OwnWrite();
  OwnWrite(const OwnWrite&) = delete;
  OwnWrite& operator=(const OwnWrite&) = delete;

 private:
  int fd_;
  bool watched_ = false;
  std::unique_lock<std::mutex> heldBack_;  // by a reader that reads its piece now
  std::unique_lock<std::mutex> watching_;  // the watches, while this write looks at the file
};

// A watch of the data file open as `fd`, from its making: reads the file in pieces that no
// write of this program went into halfway, and tells whether anything other than this program's
// writes changed it meanwhile.
class WriteWatch {
 public:
  explicit WriteWatch(int fd);
  ~WriteWatch();
  WriteWatch(const WriteWatch&) = delete;
  WriteWatch& operator=(const WriteWatch&) = delete;

  // 0, or the errno of the first look at the file, which then cannot be watched.
  int error() const { return error_; }
  // Reads up to `length` bytes at `offset`, no further than the file's end at that moment
  // (`end`), as they were between two writes of this program; `done` gets how many were read.
  // 0 or the errno.
  int readPiece(std::int64_t offset, char* bytes, std::int64_t length, std::int64_t& done,
                std::int64_t& end);
  // Whether someone other than this program changed the file since the watch began: it is not
  // as this program's last write left it, or a write of this program found it changed; `now`
  // gets what the system tells of it now. 0 or the errno of the look at it.
  int changedElsewhere(bool& changed, struct stat* now = nullptr);

 private:
  friend class OwnWrite;
  int fd_;
  int error_ = 0;
  struct stat expected_ {};  // the file as the watch found it or this program's last write left it
  bool elsewhere_ = false;   // a write of this program found it otherwise
};

}  // namespace records
