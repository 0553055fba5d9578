// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/catalogue_files.h"

#include <algorithm>

namespace records {

RecordFileOf<BookPage>& BookSectionFile(int section) {
  // The first section's file has always been spelled in lower case.
  static RecordFileOf<BookPage> files[] = {
      RecordFileOf<BookPage>(QStringLiteral("kniho1.dat")),
      RecordFileOf<BookPage>(QStringLiteral("Kniho2.dat")),
      RecordFileOf<BookPage>(QStringLiteral("Kniho3.dat")),
      RecordFileOf<BookPage>(QStringLiteral("Kniho4.dat")),
      RecordFileOf<BookPage>(QStringLiteral("Kniho5.dat")),
  };
  Q_ASSERT(section >= 1 && section <= 5);
  return files[std::clamp(section, 1, 5) - 1];
}

RecordFileOf<VideoPage>& VideoFile() {
  static RecordFileOf<VideoPage> file(QStringLiteral("Video.dat"));
  return file;
}

RecordFileOf<AudioRecord>& AudioFile() {
  static RecordFileOf<AudioRecord> file(QStringLiteral("Audio.dat"));
  return file;
}

RecordFileOf<CdRecord>& CdFile() {
  static RecordFileOf<CdRecord> file(QStringLiteral("CD.dat"));
  return file;
}

RecordFileOf<DiskPage>& DiskFile() {
  static RecordFileOf<DiskPage> file(QStringLiteral("Disk.dat"));
  return file;
}

RecordFileOf<LoanRecord>& LoanFile() {
  static RecordFileOf<LoanRecord> file(QStringLiteral("Pujc.dat"));
  return file;
}

RecordFileOf<NotesPage>& NotesFile() {
  static RecordFileOf<NotesPage> file(QStringLiteral("zapis.dat"));
  return file;
}

}  // namespace records
