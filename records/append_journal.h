// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The journal of a run of records added behind the ends of one or several data files of a folder
// at once (books and their loans): before the first of them is written, one journal,
// "<name>-journal-run" beside the run's first file (or in the state folder, as the rollback
// journal goes there), names every file of the run with its length when the run began, the bytes
// the run writes over (a part of a record the count passed over), a checksum of the bytes in
// front of the run and one of the bytes the run puts down, and waits for the disk. The run's
// records are then written into every file and waited for; then the journal dies (its first byte
// zeroed) without a wait. So a run waits for the disk twice, however many files it spans.
//
// At the opening of any file of a run, a whole journal that names it is settled for all of its
// files at once: when every file holds every byte the run puts down, the run had finished (its
// journal's death was lost), and the files are waited for and kept; otherwise every file is put
// back (the bytes written back, cut to its former length, waited for), so the run comes back in
// all of its files or in none. A file that no longer fits its part (another length, other bytes
// in front of the run) is left alone and the journal set aside (ForeignJournal).
//
// Layout: the eight bytes "TVRJRUN2"; the number of files (32-bit little-endian); for each, the
// length of its path and its path in UTF-8, its length when the run began, where the kept bytes
// begin, where the run's bytes begin and how many they are (64-bit little-endian each), the
// number of kept bytes and those bytes, the SHA-256 of up to 4 KiB in front of the kept bytes and
// the SHA-256 of the run's bytes; then the SHA-256 of everything before it.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "records/file_status.h"

namespace records {

// One file's part of a run.
struct AppendRun {
  QString path;                  // the data file
  QString fileName;              // as messages name it
  std::int64_t startLength = 0;  // the file's length when the run began
  std::int64_t keptOffset = 0;   // where the kept bytes begin
  QByteArray keptBytes;          // the bytes from there to startLength before the run
  QByteArray frontChecksum;    // of up to 4 KiB in front of keptOffset, which the run never changes
  std::int64_t newOffset = 0;  // where the run's first record goes
  std::int64_t newLength = 0;  // the bytes it puts down
  QByteArray newChecksum;      // their SHA-256
  std::int64_t endLength() const;
};

class AppendJournal {
 public:
  AppendJournal() = default;
  ~AppendJournal() { close(); }
  AppendJournal(const AppendJournal&) = delete;
  AppendJournal& operator=(const AppendJournal&) = delete;

  static QString PathFor(const QString& dataPath);
  // The SHA-256 that a run's part keeps of its bytes.
  static QByteArray ChecksumOf(QByteArrayView bytes);

  // Settles every whole journal of a run that names the data file open for writing as `fd` (at
  // `dataPath`, named `fileName` in messages): beside it, under any name in its folder, or in the
  // state folder. The run's other files are opened, locked and closed again here. A journal that
  // does not fit is set aside as the rollback journal's are (ForeignJournal); one that cannot be
  // settled stays, and the status says so (not restored).
  static FileStatus PlayBack(const QString& dataPath, const QString& fileName, int fd);

  // Writes the journal of a run over `runs` (the first file's folder holds it) and waits for the
  // disk; from then on the files may be written.
  FileStatus keep(const std::vector<AppendRun>& runs);
  // The run finished or was undone: the journal dies, without a wait, and is removed.
  FileStatus kill();
  bool live() const { return fd_ >= 0; }
  // Marks a live journal as held by a run that this program failed to put back: any opening in
  // this program puts the run back, even when its files hold every byte of it.
  void hold();
  // Waits for the folders of the journals that died without a wait in this program, once: called
  // before a data file is written, so that a journal that a power cut brings back never belongs
  // to a run that a later write has changed.
  static void SettleDeaths();
  // Closes the journal; a live one (a run that could not be undone) stays for the next opening.
  void close();

 private:
  QString path_;
  QString fileName_;
  int fd_ = -1;
};

// Puts one file's part back as it was before the run, waited for; 0 or the errno.
int UndoAppendRun(int fd, const AppendRun& run);

}  // namespace records
