// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/record_file.h"

#include <algorithm>

#include "records/catalogues.h"

namespace records {

// Maps record numbers to byte offsets, (number - 1) * length_, and keeps in count_ how many
// records the file holds. Both ways of opening set that count through countRecords; reads and
// writes then clamp the caller's number by it. Since another program may change the file's length,
// PutRecord and GetRecord compare the count with the file through recount, which reports a
// difference once and adopts the new count.
std::int16_t CountRecords(std::int64_t bytes, int recordLength) {
  std::int64_t count = bytes / recordLength;
  const std::int64_t rest = bytes % recordLength;
  // With 100-byte records, 250 bytes stay at 2 and 350 bytes go up to 4.
  if (2 * rest > recordLength || (2 * rest == recordLength && count % 2 == 1)) ++count;
  return std::int16_t(std::min<std::int64_t>(count, RecordFile::kMaxRecords));
}

RecordFile::RecordFile(DataFolder folder, QString fileName, int recordLength)
    : fileName_(std::move(fileName)),
      writer_(CatalogueNameOf(fileName_)),
      length_(recordLength),
      file_(std::move(folder)) {}

FileStatus RecordFile::OpenRecordFile() {
  lookOnly_ = false;
  FileStatus opened = file_.open(fileName_, DataFile::Sharing::Exclusive);
  // The folder is looked at once per opening for the history of its writes, after the file is
  // open: should the folder be put elsewhere in between, the file's name no longer leads to the
  // open file and no write lands.
  folderSeen_ = IdentityOf(folder());
  return countRecords(std::move(opened));
}

FileStatus RecordFile::openForReading() {
  lookOnly_ = true;
  return countRecords(file_.openForReading(fileName_));
}

FileStatus RecordFile::countRecords(FileStatus status) {
  // Asks the file, not the status: a missing file opened for reading succeeds yet stays closed,
  // and a file without write permission is open despite its failure.
  if (!file_.isOpen()) {
    count_ = 0;
    return status;
  }
  std::int64_t bytes = 0;
  if (FileStatus sized = file_.size(bytes); !sized.ok()) {
    count_ = 0;
    return sized;
  }
  count_ = CountRecords(bytes, length_);
  return status;
}

FileStatus RecordFile::recount(std::int64_t* seen) {
  std::int64_t bytes = 0;
  if (seen != nullptr) *seen = -1;
  if (!file_.isPlainFile() || !file_.size(bytes).ok()) return FileStatus::Success();
  if (seen != nullptr) *seen = bytes;
  const std::int16_t now = CountRecords(bytes, length_);
  if (now == count_) return FileStatus::Success();
  const FileStatus changed = FileStatus::Failure(FileStatus::Problem::FileChanged, fileName_)
                                 .with({QString::number(count_), QString::number(now)});
  count_ = now;
  return changed;
}

FileStatus RecordFile::GetRecord(int n, FixedRecord& rec) {
  Q_ASSERT(rec.length() == length_);
  // In an empty file this gives 1, not 0, so the offset never turns negative.
  const int number = std::max(1, std::min(n, int(count_)));
  // A record behind the end of a file that another program cut short would read as zeros.
  std::int64_t length = 0;
  if (count_ > 0 && file_.isPlainFile() && file_.size(length).ok() &&
      length <= std::int64_t(number - 1) * length_) {
    if (FileStatus changed = recount(); !changed.ok()) {
      rec.clear();
      return changed;
    }
  }
  QByteArray bytes;
  FileStatus status = file_.readAt(std::int64_t(number - 1) * length_, length_, bytes);
  rec.setBytes(bytes);
  return status;
}

FileStatus RecordFile::readRecords(int first, int count, QByteArray& out) {
  const std::int64_t from = std::max(1, first);
  // Counted from the raised start: first -3 with count 5 reads records 1 to 5.
  const std::int64_t to = std::min<std::int64_t>(from + count - 1, count_);
  const int records = int(std::max<std::int64_t>(0, to - from + 1));
  return file_.readAt((from - 1) * length_, records * length_, out);
}

FileStatus RecordFile::PutRecord(int n, const FixedRecord& rec) {
  Q_ASSERT(rec.length() == length_);
  if (!file_.isOpen() || (file_.isReadOnly() && !file_.isHeldElsewhere())) {
    if (FileStatus reopened = OpenRecordFile(); !reopened.ok()) return reopened;
  }
  // The count the screen pages by must still be the file's: a record written behind the end of a
  // file cut short would leave zeros in between, and one written over a grown file's new record
  // would overwrite what another program added.
  std::int64_t lengthSeen = -1;
  if (!file_.isReadOnly()) {
    if (FileStatus changed = recount(&lengthSeen); !changed.ok()) return changed;
  }
  int number = std::max(1, n);
  if (number > count_) {
    if (count_ >= kMaxRecords) {
      return FileStatus::Failure(FileStatus::Problem::TooManyRecords, fileName_);
    }
    number = count_ + 1;
  }
  const std::int64_t offset = std::int64_t(number - 1) * length_;
  // The page as it was, for the history, as the write read it; the missing end of a short last
  // page reads as zeros, and a page added has none.
  QByteArray before;
  // The length just counted by is the one the write starts from.
  FileStatus status = file_.writeAt(offset, rec.bytes(), &before, lengthSeen);
  if (!status.ok()) return status;
  if (number > count_) {
    before.clear();
    ++count_;
  } else {
    before.resize(length_, '\0');
  }
  KeepPageChange(folder(), folderSeen_, fileName_, number, writer_, before, rec.bytes());
  return status;
}

FileStatus RecordFile::prepareAppend(int records, const QByteArray& checksum, AppendRun& run) {
  if (!file_.isOpen() || (file_.isReadOnly() && !file_.isHeldElsewhere())) {
    if (FileStatus reopened = OpenRecordFile(); !reopened.ok()) return reopened;
  }
  if (!file_.isReadOnly()) {
    if (FileStatus changed = recount(); !changed.ok()) return changed;
  }
  if (int(count_) + records > kMaxRecords)
    return FileStatus::Failure(FileStatus::Problem::TooManyRecords, fileName_);
  appending_ = records;
  return file_.prepareRun(std::int64_t(count_) * length_, std::int64_t(records) * length_, checksum,
                          run);
}

FileStatus RecordFile::appendRecords(QByteArrayView bytes) {
  Q_ASSERT(bytes.size() % length_ == 0);
  return file_.appendRun(bytes);
}

void RecordFile::finishAppend() {
  {
    const int first = count_ + 1;
    count_ = std::int16_t(count_ + appending_);
    // Each record added is a page of the history, added where there was none: read back from
    // the file a batch at a time, so that a run of any length is never held in memory. A batch
    // that cannot be read back only misses in the history.
    constexpr int kBatch = 256;
    for (int from = first; from <= count_; from += kBatch) {
      QByteArray bytes;
      if (!readRecords(from, kBatch, bytes).ok()) break;
      for (qsizetype at = 0; at + length_ <= bytes.size(); at += length_)
        KeepPageChange(folder(), folderSeen_, fileName_, from + int(at / length_), writer_, {},
                       QByteArrayView(bytes).sliced(at, length_));
    }
  }
  appending_ = 0;
}

FileStatus RecordFile::abandonAppend(const AppendRun& run) {
  appending_ = 0;
  std::int64_t before = count_;
  FileStatus undone = file_.undoRun(run);
  // A finished run put back counts as before it.
  std::int64_t bytes = 0;
  if (file_.size(bytes).ok()) before = CountRecords(bytes, length_);
  count_ = std::int16_t(before);
  return undone;
}

FileStatus RecordFile::followName(bool& replaced) {
  replaced = false;
  if (!file_.isOpen()) return FileStatus::Success();
  bool same = false;
  bool nothing = false;
  if (FileStatus looked = file_.stillUnderName(same, &nothing); !looked.ok()) return looked;
  // A name that leads nowhere is not made anew as an empty file: the new version is on its way,
  // and the old file is never written meanwhile.
  if (nothing) return FileStatus::Success();
  if (same) {
    (void)recount();  // the caller compares the count with the one it knew
    return FileStatus::Success();
  }
  replaced = true;
  return lookOnly_ ? openForReading() : OpenRecordFile();
}

void RecordFile::CloseRecordFile() {
  file_.close();
}

}  // namespace records
