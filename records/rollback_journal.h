// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rollback journal of a data file: while a record is being written, the bytes it replaces lie
// beside the file in "<name>-journal", so that a write cut off by a crash or a power cut can be
// undone the next time the file is opened. The journal exists only during a write.
//
// Layout: the eight bytes "TVRJRNL1", the write's offset and the file's length before the write
// (64-bit little-endian each), the number of old bytes (32-bit little-endian), the old bytes,
// then the SHA-256 of everything before it. A journal that does not check out is torn: it was cut
// off while being written, before the data file was touched, and is ignored.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace records {

struct JournalEntry {
  std::int64_t offset = 0;
  std::int64_t formerLength = 0;
  QByteArray oldBytes;
};

QByteArray EncodeJournal(const JournalEntry& entry);
// False for a torn or foreign journal.
bool DecodeJournal(QByteArrayView bytes, JournalEntry& entry);

// Puts the old bytes of the entry back into the data file open as `fd`, cuts off what the write
// added behind the file's former end, and waits for the disk. 0 or the errno.
int RestoreEntry(int fd, const JournalEntry& entry);

class RollbackJournal {
 public:
  explicit RollbackJournal(const QString& dataPath);
  ~RollbackJournal();
  RollbackJournal(const RollbackJournal&) = delete;
  RollbackJournal& operator=(const RollbackJournal&) = delete;

  static QString PathFor(const QString& dataPath);

  // Writes the journal and waits until it and its folder entry have reached the disk. Returns 0
  // or the errno; on failure no journal is left behind.
  int keep(const JournalEntry& entry);
  // Removes the journal once the write has landed or been undone; a journal that cannot be
  // removed is emptied instead, so that it is never played back. 0 or the errno.
  int discard();
  bool kept() const { return fd_ >= 0; }

  // At opening: a whole journal beside the data file open as `fd` is played back (the old bytes
  // written back, the file cut to its former length, synchronised) and then removed; a torn one
  // is removed unplayed. Returns 0 or the errno of a playback that failed, the journal kept.
  static int PlayBack(const QString& dataPath, int fd);
  // Whether a whole journal lies beside the data file (one that a read-only opening cannot play).
  static bool WholeJournalBeside(const QString& dataPath);

 private:
  QByteArray path_;
  int fd_ = -1;
};

}  // namespace records
