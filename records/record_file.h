// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The access component for one file of fixed-length records in its data folder: opens (creating
// a missing file), counts, reads and writes whole records. It never truncates, shortens or
// deletes a file. OpenRecordFile, RecordCount, GetRecord, PutRecord and CloseRecordFile are the
// component's given operations; the other members are our own.

#include <QString>
#include <cstdint>

#include "records/data_file.h"
#include "records/file_status.h"
#include "records/fixed_record.h"
#include "records/page_history.h"

namespace records {

class RecordFile {
 public:
  // A file counts at most this many records; appending beyond it is refused.
  static constexpr std::int16_t kMaxRecords = 32767;

  // The file `fileName` in `folder`, of records `recordLength` bytes long; nothing is opened yet.
  RecordFile(DataFolder folder, QString fileName, int recordLength);
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Opens the file for reading and writing, creating it empty when missing, and counts its
  // records (file length / record length, a half going to the even neighbour). A file that can
  // be read but not written opens for reading and reports NoPermission; it can still be browsed.
  // Opening an open instance reopens it and counts again.
  FileStatus OpenRecordFile();
  // Opens the file for reading only, without a lock, for a look that leaves the file to any
  // program that writes it; a missing file stays missing and counts no record. The first write
  // opens it as OpenRecordFile does.
  FileStatus openForReading();
  std::int16_t RecordCount() const { return count_; }
  // Record numbers are taken as int so that RecordCount() + 1 stays one past the last record
  // even when the count is the largest.
  //
  // Reads record n (clamped to 1..RecordCount()); bytes missing at the end of a short final
  // record read as zero. When the record lies behind the end of a file that another program cut
  // short, the count is taken again and FileChanged returned, the record left empty.
  FileStatus GetRecord(int n, FixedRecord& rec);
  // Reads records first .. first + count - 1 at once, for scanning a file: `first` is raised to
  // 1 and the range cut at RecordCount(), so `out` holds (records in the range) * recordLength()
  // bytes, possibly none. Bytes missing at the end of a short final record read as zero.
  FileStatus readRecords(int first, int count, QByteArray& out);
  // Writes record n, clamped to 1..RecordCount() + 1; RecordCount() + 1 appends, which is refused
  // (TooManyRecords) when the count is already the largest. The record has reached the disk when
  // the call returns. On failure no other record changes and the count stays as it was; the next
  // call tries again (reopening the file if it is not writable yet). A file that another program
  // made shorter or longer is not written (FileChanged); the count is taken again, so the next
  // call writes by the new count.
  FileStatus PutRecord(int n, const FixedRecord& rec);
  void CloseRecordFile();
  // Closes the file, removing it when this opening made it and it is still empty under its name
  // (DataFile::closeRemovingIfCreatedEmpty); false when such a file is left.
  bool closeRemovingIfCreatedEmpty() { return file_.closeRemovingIfCreatedEmpty(); }
  // Looks whether the file's name still leads to the file open here and takes the count again.
  // When another file has been put under the name (renamed over it), the open one is closed, so
  // that nothing more goes into it, and the file now under the name is opened as the open one was
  // (OpenRecordFile, its journal played back as at any opening, or openForReading); `replaced`
  // says so. A name that leads nowhere is not made anew; a closed file stays closed.
  FileStatus followName(bool& replaced);

  // This file's part of a run of records added behind the last ones of one or several files
  // (record_run.h, which calls these): prepareAppend opens the file for writing when it is not
  // and describes the part (refused with TooManyRecords when the count would pass the largest,
  // with FileChanged when another program changed the file's length), appendRecords writes the
  // bytes of the next whole records, syncAppend waits for the disk, finishAppend counts the
  // records and keeps them in the history of pages, and abandonAppend, after any failure, leaves
  // the file byte for byte as it was before the run.
  FileStatus prepareAppend(int records, const QByteArray& checksum, AppendRun& run);
  FileStatus appendRecords(QByteArrayView bytes);
  FileStatus syncAppend() { return file_.syncRun(); }
  void finishAppend();
  FileStatus abandonAppend(const AppendRun& run);

  // What the history of pages names as the writer of every page written from now on: the
  // catalogue's screen, by the catalogue's name, unless set (records/page_history.h).
  void setWriter(QString writer) { writer_ = std::move(writer); }
  const QString& writer() const { return writer_; }

  const QString& fileName() const { return fileName_; }
  const DataFolder& folder() const { return file_.folder(); }
  int recordLength() const { return length_; }
  bool isOpen() const { return file_.isOpen(); }
  bool isReadOnly() const { return file_.isReadOnly(); }

 private:
  // Counts the records of the file just opened.
  FileStatus countRecords(FileStatus opened);
  // Takes the count again when the file's length no longer gives it: FileChanged. `seen` gets
  // the length looked at, or -1 when none was.
  FileStatus recount(std::int64_t* seen = nullptr);

  QString fileName_;
  QString writer_;
  int length_;
  std::int16_t count_ = 0;
  int appending_ = 0;          // the records of the run begun
  bool lookOnly_ = false;      // opened by openForReading
  FolderIdentity folderSeen_;  // the folder as the last opening for writing found it
  DataFile file_;
};

// Whole records in a file of `bytes` bytes: the quotient rounded to the nearest whole number,
// a half to the even one, and no more than the largest count.
std::int16_t CountRecords(std::int64_t bytes, int recordLength);

// Binds an instance to its record type.
template <typename Record>
class RecordFileOf : public RecordFile {
 public:
  RecordFileOf(DataFolder folder, QString fileName)
      : RecordFile(std::move(folder), std::move(fileName), Record().length()) {}
  FileStatus GetRecord(int n, Record& rec) { return RecordFile::GetRecord(n, rec); }
  FileStatus PutRecord(int n, const Record& rec) { return RecordFile::PutRecord(n, rec); }
};

}  // namespace records
