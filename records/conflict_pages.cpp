// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/conflict_pages.h"

#include <algorithm>

#include "records/read_only_file.h"

namespace records {

namespace {

// The record file opened for writing, and left afterwards as it was: closed, or open only for
// reading.
class OpenedForWriting {
 public:
  explicit OpenedForWriting(RecordFile& file)
      : file_(file), wasOpen_(file.isOpen()), wasOnlyRead_(file.isOpen() && file.isReadOnly()) {
    // Both flags are taken in the initialiser list, before this call can change what they ask
    // about. A file already open for writing is not opened again.
    if (!wasOpen_ || wasOnlyRead_) status_ = file.OpenRecordFile();
  }
  ~OpenedForWriting() {
    // A file that was open only for reading is reopened only if it did become writable; one that
    // came open for writing is left alone.
    if (!wasOpen_)
      file_.CloseRecordFile();
    else if (wasOnlyRead_ && !file_.isReadOnly())
      (void)file_.openForReading();
  }
  OpenedForWriting(const OpenedForWriting&) = delete;
  OpenedForWriting& operator=(const OpenedForWriting&) = delete;
  const FileStatus& status() const { return status_; }

 private:
  RecordFile& file_;
  bool wasOpen_;
  bool wasOnlyRead_;
  FileStatus status_;
};

// `n` counts from 0. With a length of 128 and 300 bytes, record 2 starts at 256, gets the last 44
// bytes and is filled up with 84 zeros, so two records always compare at equal length.
QByteArray Record(const QByteArray& records, int n, int length) {
  const qsizetype from = qsizetype(n) * length;
  QByteArray record = records.mid(from, length);
  record.resize(length, '\0');
  return record;
}

}  // namespace

FileStatus ComparePages(RecordFile& ours, const QString& copyName,
                        std::vector<DifferingPage>& pages) {
  pages.clear();
  const int length = ours.recordLength();
  ReadOnlyFile copy(ours.folder());
  if (FileStatus opened = copy.open(copyName); !opened.ok()) return opened;
  const int theirCount = CountRecords(copy.size(), length);
  QByteArray theirs(qsizetype(theirCount) * length, '\0');
  if (FileStatus read = copy.readAt(0, theirs.size(), theirs.data()); !read.ok()) return read;

  RecordFile look(ours.folder(), ours.fileName(), length);
  if (FileStatus opened = look.openForReading(); !opened.ok()) return opened;
  const int ourCount = look.RecordCount();
  QByteArray ourRecords;
  if (FileStatus read = look.readRecords(1, std::min(ourCount, theirCount), ourRecords); !read.ok())
    return read;
  // Pages that only the data file has are not listed. With 5 pages here and 7 in the copy, pages 6
  // and 7 get an empty `ours`, which is what onlyInCopy() tests.
  for (int n = 0; n < theirCount; ++n) {
    const QByteArray their = Record(theirs, n, length);
    if (n >= ourCount) {
      pages.push_back({n + 1, {}, their});
      continue;
    }
    const QByteArray our = Record(ourRecords, n, length);
    if (our != their) pages.push_back({n + 1, our, their});
  }
  return FileStatus::Success();
}

bool StillAsCompared(RecordFile& ours, const std::vector<DifferingPage>& pages) {
  RecordFile look(ours.folder(), ours.fileName(), ours.recordLength());
  if (!look.openForReading().ok()) return false;
  const int firstOnlyInCopy = int(look.RecordCount()) + 1;
  for (const DifferingPage& page : pages) {
    if (page.onlyInCopy()) {
      // If the data file has grown from 5 pages to 6 since the comparison, the copy's page 6 is
      // below 7 and the answer is no.
      if (page.page < firstOnlyInCopy) return false;
      continue;
    }
    if (page.page > look.RecordCount()) return false;
    QByteArray now;
    if (!look.readRecords(page.page, 1, now).ok() || now != page.ours) return false;
  }
  return true;
}

FileStatus MergePages(RecordFile& ours, const CatalogueSchema& schema,
                      const std::vector<DifferingPage>& pages,
                      const std::vector<PageChoice>& choices) {
  Q_ASSERT(choices.size() == pages.size());
  // Must stay a named local: its destructor puts the file's open state back after the last put, on
  // every return.
  const OpenedForWriting write(ours);
  // With the file open despite a bad status, the merge goes on and the result of each put decides.
  if (!write.status().ok() && !ours.isOpen()) return write.status();
  FixedRecord record(schema);
  const auto put = [&](int n, const QByteArray& bytes) {
    record.setBytes(bytes);
    return ours.PutRecord(n, record);
  };
  for (size_t i = 0; i < pages.size(); ++i) {
    if (choices[i] != PageChoice::Theirs || pages[i].onlyInCopy()) continue;
    if (FileStatus written = put(pages[i].page, pages[i].theirs); !written.ok()) return written;
  }
  // Pages only in the copy go first, whatever their choice, so they keep their numbers: with 5
  // pages here and 7 in the copy, 6 and 7 land at 6 and 7, and a page 2 kept both lands at 8.
  for (const bool onlyInCopy : {true, false}) {
    for (size_t i = 0; i < pages.size(); ++i) {
      if (pages[i].onlyInCopy() != onlyInCopy) continue;
      if (!onlyInCopy && choices[i] != PageChoice::Both) continue;
      // The count is asked anew for each put, since each one added moves the end.
      if (FileStatus written = put(ours.RecordCount() + 1, pages[i].theirs); !written.ok())
        return written;
    }
  }
  return FileStatus::Success();
}

}  // namespace records
