// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/catalogue_files.h"

#include <algorithm>

namespace records {

namespace {

QString FileName(const CatalogueSchema& schema, int n = 0) {
  return QString::fromUtf8(schema.files[size_t(n)]);
}

}  // namespace

RecordFileOf<BookPage>& BookSectionFile(int section) {
  static RecordFileOf<BookPage> files[] = {
      RecordFileOf<BookPage>(FileName(kBookSections, 0)),
      RecordFileOf<BookPage>(FileName(kBookSections, 1)),
      RecordFileOf<BookPage>(FileName(kBookSections, 2)),
      RecordFileOf<BookPage>(FileName(kBookSections, 3)),
      RecordFileOf<BookPage>(FileName(kBookSections, 4)),
  };
  Q_ASSERT(section >= 1 && section <= 5);
  return files[std::clamp(section, 1, 5) - 1];
}

RecordFileOf<VideoPage>& VideoFile() {
  static RecordFileOf<VideoPage> file(FileName(kVideoCassettes));
  return file;
}

RecordFileOf<AudioRecord>& AudioFile() {
  static RecordFileOf<AudioRecord> file(FileName(kAudioCassettes));
  return file;
}

RecordFileOf<CdRecord>& CdFile() {
  static RecordFileOf<CdRecord> file(FileName(kCds));
  return file;
}

RecordFileOf<DiskPage>& DiskFile() {
  static RecordFileOf<DiskPage> file(FileName(kDiskettes));
  return file;
}

RecordFileOf<LoanRecord>& LoanFile() {
  static RecordFileOf<LoanRecord> file(FileName(kLoans));
  return file;
}

RecordFileOf<NotesPage>& NotesFile() {
  static RecordFileOf<NotesPage> file(FileName(kNotes));
  return file;
}

}  // namespace records
