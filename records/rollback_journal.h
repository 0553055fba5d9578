// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rollback journal of a data file: before a record is written, the bytes it replaces and the
// bytes it puts down lie in "<name>-journal" beside the file, so that a write cut off by a crash
// or a power cut can be undone the next time the file is opened.
//
// One journal file serves every write of an opening: it is created once (exclusively, never
// through a link, its folder synchronised) and then overwritten in place. A write keeps the
// entry and waits for the disk; then the page goes down and is synchronised; then the header's
// first byte is zeroed without waiting, which makes the journal dead without removing its folder
// entry. A write thus waits for the disk twice. A whole journal that a power cut brings back
// after the page had landed finds every new byte in the file and counts as done; one that finds
// old bytes or a mix puts the old page back. The journal is removed only when the file is closed
// or when an opening has served it.
//
// Why not one wait, with a journal of the new bytes played forward at the next opening: after a
// single wait, a write cut off before the program said it was done and a done write whose page
// the power cut lost leave the same disk (a whole journal, the old or a torn page), and the one
// must come back old, the other new. And the old page found at the write's place may as well be
// another program's later write of it, which a journal played forward would overwrite; one played
// back only writes what is already there.
//
// Layout: the eight bytes "TVRJRNL2"; the data file's device and inode, its length when the
// write began and the write's offset (64-bit little-endian each); the number of old and of new
// bytes (32-bit little-endian each); the first 16 bytes of the SHA-256 of the new bytes; the old
// bytes; the new bytes; the SHA-256 of everything before it. A journal that does not check out is
// torn (cut off while it was written, before the data file was touched) or dead, and is never
// played back.
//
// A folder that takes no new file, or whose journal name is taken by something that is not the
// program user's own plain file, gets its journals in the user's state folder instead
// ($XDG_STATE_HOME/tamvero/journals, by default ~/.local/state/tamvero/journals), where the
// next opening looks as well.

#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "records/file_status.h"

namespace records {

struct JournalEntry {
  // Where the data file was when the write began, kept for whoever looks into the journal; a
  // journal fits its file by the file's bytes, not by these.
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t startLength = 0;  // the data file's length when the write began
  std::int64_t offset = 0;
  QByteArray oldBytes;  // what the write replaces within the former length
  QByteArray newBytes;  // what the write puts down
};

QByteArray EncodeJournal(const JournalEntry& entry);
// False for a torn, dead or foreign journal.
bool DecodeJournal(QByteArrayView bytes, JournalEntry& entry);

// Whether a whole journal belongs to the data file open as `fd` as it is now, by what the file
// holds: a length between the one the write started from and the one it gives, and at the
// write's place only old bytes, new bytes or a mix of the two. The device and inode the journal
// recorded do not decide: the same file comes back under others on a disk plugged in again.
bool FitsFile(const JournalEntry& entry, int fd);

// A journal's file as a reading finds it: not there, refused (a link, not a plain file, another
// user's file, or larger than any journal), not readable (`error`), or read whole into `bytes`.
enum class JournalLook { None, Refused, Failed, Read };
JournalLook ReadJournalFile(const QString& path, QByteArray& bytes, int& error);

class RollbackJournal {
 public:
  RollbackJournal() = default;
  ~RollbackJournal();
  RollbackJournal(const RollbackJournal&) = delete;
  RollbackJournal& operator=(const RollbackJournal&) = delete;

  // The journal beside the data file, and the one in the state folder.
  static QString PathFor(const QString& dataPath);
  static QString StatePathFor(const QString& dataPath);
  // Where journals go that cannot lie beside their files.
  static QString StateFolder();
  // Keeps a journal that did not fit its file under "<journal>-odlozeny", or "-odlozeny-2",
  // "-odlozeny-3" … when that name is taken: a rename that never replaces what stands there.
  // The new path, or empty when it could not be renamed.
  static QString SetAside(const QString& journalPath);

  // Binds the journal to a data file (closing any former one), named `fileName` in what the
  // journal reports.
  void bind(const QString& dataPath, const QString& fileName);

  // At opening, with the data file open for writing as `fd`: a whole journal of the file, beside
  // it or in the state folder, is played back when it fits the file (the old bytes written
  // back, the file cut to its former length, synchronised) and then removed; one whose new bytes
  // all lie in the file counts as done (the file synchronised, the journal removed), unless a
  // failed write of an open file in this program still holds it. Success when there
  // was nothing to play back or it was played back. A journal that does not fit is set aside
  // and the file left as it is (ForeignJournal); one whose name beside the file is a link, not a
  // plain file, or another user's is never read or written (JournalRefused); a playback that
  // failed keeps its journal and says so (not restored).
  FileStatus playBack(int fd);

  // Writes the entry and waits until it has reached the disk: from now on the journal is live.
  // On failure the data file must not be touched.
  FileStatus keep(const JournalEntry& entry);
  // Zeroes the header's first byte once the write has landed or been undone, without waiting
  // for the disk.
  FileStatus kill();
  // Puts the old bytes of the entry back into the data file open as `fd`, cuts off what the
  // write added behind the file's former end, and waits for the disk.
  FileStatus restore(int fd, const JournalEntry& entry) const;
  bool live() const { return live_; }
  // Closes the journal file, removing it unless it is still live.
  void close();

  // Whether a whole journal lies beside the data file or in the state folder (one that a
  // read-only opening cannot play back).
  static bool WholeJournalBeside(const QString& dataPath);

 private:
  int openForWriting();
  int openAt(const QString& path, bool inStateFolder);
  // Marks the journal live or not, and known as held by this program's write while it is.
  void setLive(bool live);

  QString dataPath_;
  QString fileName_;
  QString path_;  // the journal file open as fd_
  int fd_ = -1;
  qint64 length_ = 0;  // its length
  // Which file is open as fd_.
  dev_t device_ = 0;
  ino_t inode_ = 0;
  bool live_ = false;
  QString heldPath_;  // the journal known as held while live
};

}  // namespace records
