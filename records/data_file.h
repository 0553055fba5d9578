// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One open data file: positioned, durable reads and writes with every failure reported.

#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "records/append_journal.h"
#include "records/data_folder.h"
#include "records/file_status.h"
#include "records/rollback_journal.h"

namespace records {

class DataFile {
 public:
  explicit DataFile(DataFolder folder) : folder_(std::move(folder)) {}
  ~DataFile() { close(); }
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;

  // Whether another program may write the file while this one has it open.
  enum class Sharing { Shared, Exclusive };

  // Opens `name` in the file's folder (DataFolder::resolve) for reading and writing, creating it
  // when missing. When the file exists but may not be written, it is opened for reading only and
  // the NoPermission status is returned with the file open. Opened Exclusive, the file is locked
  // against other programs (file_lock.h); when another program holds it, it is open for reading
  // only and HeldElsewhere is returned.
  FileStatus open(const QString& name, Sharing sharing = Sharing::Shared);
  // Opens `name` for reading only, without a lock and without playing back its journal, for a
  // look at a file that another program may be writing. A missing file stays missing (closed,
  // no error).
  FileStatus openForReading(const QString& name);
  void close();
  // Closes the file, and removes it again when this opening made it and it is still empty under
  // its name: an opening that then could write nothing leaves no new file behind. False when a
  // file it made is left (it holds bytes, its name leads to another file now, or it could not be
  // removed).
  bool closeRemovingIfCreatedEmpty();
  const DataFolder& folder() const { return folder_; }
  bool isOpen() const { return fd_ >= 0; }
  bool isReadOnly() const { return readOnly_; }
  // A regular file, which has a length (not a device such as /dev/full).
  bool isPlainFile() const { return plain_; }
  // Another program held the file when it was opened; every write is refused until it is closed.
  bool isHeldElsewhere() const { return heldElsewhere_; }

  // Whether the file's name, looked up in the folder again (links followed), still leads to the
  // file open here: false when another file was put under it (renamed over it, copied back) or
  // nothing is there any more (`nothing`, while a sync engine puts the new version in place).
  FileStatus stillUnderName(bool& same, bool* nothing = nullptr) const;

  // The file's length in bytes (0 for a device such as /dev/full).
  FileStatus size(std::int64_t& bytes) const;
  // Reads `length` bytes at `offset`; what lies beyond the end of the file reads as zero.
  FileStatus readAt(std::int64_t offset, int length, QByteArray& out) const;
  // Writes all of `bytes` at `offset` and waits until they have reached the disk; nothing is
  // written when the file's name no longer leads to the open file (FileReplaced). The write lands
  // whole or leaves the file as it was: when it fails, the bytes it replaced are put back and what
  // it added is cut off again; when even that fails, the status says so (notRestored), and the
  // file is mended before the next write or at the next opening. Opening plays back what a crash
  // in the middle of a write left in the file's journal ("<name>-journal"). When `replaced` is
  // given, it gets the bytes the write replaced within the file's former length, read once for
  // the journal and for whoever keeps the page as it was. `lengthSeen` is the file's length as
  // the caller has just taken it (size()) for a check of its own within the same write, so that
  // the write need not look again; -1 when it has not.
  FileStatus writeAt(std::int64_t offset, QByteArrayView bytes, QByteArray* replaced = nullptr,
                     std::int64_t lengthSeen = -1);

  // A run of bytes added behind the file's end, `length` bytes from `offset` on, of SHA-256
  // `checksum`, as a part of a run over one or several files (record_run.h): prepareRun looks
  // that the file may be written and describes its part for the run's journal, appendRun writes
  // the next bytes behind those before, syncRun waits until they are on the disk, and undoRun,
  // after any failure, puts the file back as `run` says. A part that could not be put back is
  // undone from the run's journal before the next write or at the next opening.
  FileStatus prepareRun(std::int64_t offset, std::int64_t length, const QByteArray& checksum,
                        AppendRun& run);
  FileStatus appendRun(QByteArrayView bytes);
  FileStatus syncRun();
  FileStatus undoRun(const AppendRun& run);

  // A scratch file that is put in place only once whole needs no journal.
  void setJournaled(bool journaled) { journaled_ = journaled; }

 private:
  // Closes what was open and takes the file's name; refuses another user's link to it.
  FileStatus bind(const QString& name);
  // The file just opened as fd_ is the one the links lead to, or it is closed again.
  FileStatus checkOpened();
  FileStatus playBackJournal();
  // Whether a write may go ahead: the file is open for writing, its name still leads to it, and a
  // former write that could not be undone has been undone.
  FileStatus readyToWrite();

  DataFolder folder_;
  int fd_ = -1;
  bool readOnly_ = false;
  bool plain_ = false;
  // Which file is open as fd_ (its device and inode), once looked at.
  bool identityKnown_ = false;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  bool journaled_ = true;
  bool unrestored_ = false;  // a failed write could not be undone; its journal is kept
  bool heldElsewhere_ = false;
  bool created_ = false;      // this opening made the file
  bool createdLeft_ = false;  // and could not remove it again
  bool throughLink_ = false;  // a link was on the way to the file's name when it was bound
  QString name_;
  QString path_;
  RollbackJournal journal_;
  std::int64_t runAt_ = 0;  // where the next bytes of a run go
  bool runBegun_ = false;   // a run of this opening can still be put back
};

}  // namespace records
