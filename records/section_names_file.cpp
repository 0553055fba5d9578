// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/section_names_file.h"

#include <algorithm>

#include "records/codepage.h"

namespace records {

namespace {

// Keeps one name per section at a fixed place in the file. A section number becomes a byte offset,
// RecordOf turns a name into a padded record, and NameInRecord turns stored bytes back into a
// name. readName uses the file as it stands, while writeName first opens it when it is closed or
// read-only. StoredName runs both conversions without touching the file.
std::int64_t SectionOffset(int section) {
  return std::int64_t(section - 1) * SectionNamesFile::kRecordLength;
}

bool IsSection(int section) {
  return section >= 1 && section <= SectionNamesFile::kSections;
}

}  // namespace

SectionNamesFile::SectionNamesFile(DataFolder folder, QString fileName)
    : fileName_(std::move(fileName)), file_(std::move(folder)) {}

FileStatus SectionNamesFile::open() {
  return file_.open(fileName_);
}

void SectionNamesFile::close() {
  file_.close();
}

// A closed file leaves `same` true, so nothing is opened. `replaced` is set before open(), so it
// stays true even when opening the new file fails.
FileStatus SectionNamesFile::followName(bool& replaced) {
  replaced = false;
  bool same = true;
  bool nothing = false;
  if (file_.isOpen())
    if (FileStatus looked = file_.stillUnderName(same, &nothing); !looked.ok()) return looked;
  if (nothing) return FileStatus::Success();  // not made anew empty: the new version is on its way
  replaced = !same;
  return same ? FileStatus::Success() : open();
}

FileStatus SectionNamesFile::readName(int section, QString& name) const {
  name.clear();
  Q_ASSERT(IsSection(section));
  if (!IsSection(section)) return FileStatus::Success();
  std::int64_t fileLength = 0;
  FileStatus status = file_.size(fileLength);
  QByteArray record;
  if (status.ok()) status = file_.readAt(SectionOffset(section), kRecordLength, record);
  if (!status.ok()) return status;
  // Counts only bytes the file really has. With 300 bytes, section 3 starts at 256 and keeps 44;
  // section 4 starts at 384, so the negative difference becomes 0 and the name is empty.
  const std::int64_t stored =
      std::clamp<std::int64_t>(fileLength - SectionOffset(section), 0, kRecordLength);
  name = NameInRecord(QByteArrayView(record).first(stored));
  return status;
}

// Every byte of the name counts, a zero byte too; a name cut off by the end of the file ends
// there.
QString SectionNamesFile::NameInRecord(QByteArrayView stored) {
  if (stored.size() < 2) return {};
  const int length = std::uint8_t(stored[0]) | std::uint8_t(stored[1]) << 8;
  // The stored length can claim up to 65535, so it is bounded by the record's room and by the
  // bytes present.
  const qsizetype held = std::min<qsizetype>({length, kMaxNameLength, stored.size() - 2});
  return DecodeBytes(stored.sliced(2, held));
}

FileStatus SectionNamesFile::writeName(int section, QStringView name) {
  Q_ASSERT(IsSection(section));
  if (!file_.isOpen() || file_.isReadOnly()) {
    if (FileStatus reopened = open(); !reopened.ok()) return reopened;
  }
  return file_.writeAt(SectionOffset(section), RecordOf(name));
}

QByteArray SectionNamesFile::RecordOf(QStringView name) {
  // The cut comes after encoding, so the limit counts bytes.
  const QByteArray text = EncodeText(name).left(kMaxNameLength);
  QByteArray record(kRecordLength, '\0');
  record[0] = char(text.size() & 0xFF);
  record[1] = char(text.size() >> 8);
  std::copy(text.begin(), text.end(), record.begin() + 2);
  return record;
}

QString SectionNamesFile::StoredName(QStringView name) {
  return NameInRecord(RecordOf(name));
}

}  // namespace records
