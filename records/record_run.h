// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Records added behind the last ones of one or several record files of a folder in one run (an
// intake's books and their loans): in every file all of them, or none, also across a kill or a
// power cut, with one journal for the whole run (append_journal.h). The records' bytes are
// known before the run begins by their SHA-256, so that a run whose journal's death a power cut
// took back is known finished by what the files hold.
//
// add() each file with its records' count and checksum, begin(), write each file's records in
// order (RecordFile::appendRecords), then finish(); after any failure, abandon().

#include <QByteArray>
#include <vector>

#include "records/append_journal.h"
#include "records/file_status.h"

namespace records {

class RecordFile;

class RecordRun {
 public:
  RecordRun() = default;
  RecordRun(const RecordRun&) = delete;
  RecordRun& operator=(const RecordRun&) = delete;

  // Takes `records` records into the run behind the last one of `file`, their bytes of SHA-256
  // `checksum` (AppendJournal::ChecksumOf): opens the file for writing when it is not, refuses
  // with TooManyRecords when the count would pass the largest and with FileChanged when another
  // program changed the file's length.
  FileStatus add(RecordFile& file, int records, const QByteArray& checksum);
  // Keeps the run's journal and waits for the disk: from then on the files may be written.
  FileStatus begin();
  // Waits until every file's records are on the disk, lets the journal die, and has each file
  // count its records and keep them in the history of pages.
  FileStatus finish();
  // Puts every file back as it was before the run; a file that could not be put back keeps the
  // journal, which its next write or opening plays back (not restored).
  FileStatus abandon();

 private:
  std::vector<RecordFile*> files_;
  std::vector<AppendRun> runs_;
  AppendJournal journal_;
};

}  // namespace records
