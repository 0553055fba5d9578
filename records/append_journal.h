// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The journal of a run of records added behind the end of a data file: before the first of them
// is written, "<name>-journal-run" beside the file (or in the state folder, as the rollback
// journal goes there) keeps the file's identity, its length when the run began and the bytes
// from where the run starts to that length (a part of a record the count passed over), and waits
// for the disk. The run's records are then written and waited for; then the journal dies (its
// first byte zeroed, waited for). A run that did not finish, the program killed or the computer
// stopped in the middle, is undone at the next opening: the bytes are put back and the file is
// cut back to its former length, but only when the journal fits the file as it is now (the same
// file, a length between the former one and the one the run gives).
//
// Layout: the eight bytes "TVRJRUN1"; the device, the inode, the length the run began from, the
// offset of its first record and the length it gives (64-bit little-endian each); the number of
// bytes kept (32-bit little-endian); those bytes; the SHA-256 of everything before it.

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "records/file_status.h"

namespace records {

struct AppendRun {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t startLength = 0;  // the file's length when the run began
  std::int64_t offset = 0;       // where its first record goes
  std::int64_t endLength = 0;    // the length the whole run gives
  QByteArray keptBytes;          // the bytes from `offset` to `startLength` before the run
};

class AppendJournal {
 public:
  AppendJournal() = default;
  ~AppendJournal() { close(); }
  AppendJournal(const AppendJournal&) = delete;
  AppendJournal& operator=(const AppendJournal&) = delete;

  static QString PathFor(const QString& dataPath);

  // Plays back an unfinished run of the data file open for writing as `fd`, beside it or in the
  // state folder, and removes its journal. A journal that does not fit is set aside as the
  // rollback journal's are (ForeignJournal).
  static FileStatus PlayBack(const QString& dataPath, const QString& fileName, int fd);

  // Writes the journal of a run and waits for the disk; from then on the run can be undone.
  FileStatus keep(const QString& dataPath, const QString& fileName, const AppendRun& run);
  // Puts the file open as `fd` back as it was before the run, waited for.
  FileStatus undo(int fd) const;
  // The run finished or was undone: the journal dies and is removed.
  FileStatus kill();
  bool live() const { return fd_ >= 0; }
  // Closes the journal; a live one (a run that could not be undone) stays for the next opening.
  void close();

 private:
  QString path_;
  QString fileName_;
  AppendRun run_;
  int fd_ = -1;
};

}  // namespace records
