// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/catalogue_files.h"

#include <algorithm>

namespace records {

namespace {

// n above 0 is valid only for the book sections, the one schema with several files.
QString FileName(const CatalogueSchema& schema, int n = 0) {
  return QString::fromUtf8(schema.files[size_t(n)]);
}

}  // namespace

// folder_ is declared before the files and so is initialized first; they must be given folder_, as
// the parameter has been moved from.
CatalogueFiles::CatalogueFiles(DataFolder folder)
    : folder_(std::move(folder)),
      books_{{folder_, FileName(kBookSections, 0)},
             {folder_, FileName(kBookSections, 1)},
             {folder_, FileName(kBookSections, 2)},
             {folder_, FileName(kBookSections, 3)},
             {folder_, FileName(kBookSections, 4)}},
      video_(folder_, FileName(kVideoCassettes)),
      audio_(folder_, FileName(kAudioCassettes)),
      cds_(folder_, FileName(kCds)),
      disks_(folder_, FileName(kDiskettes)),
      loans_(folder_, FileName(kLoans)),
      notes_(folder_, FileName(kNotes)) {}

// Sections count from 1. Where assertions are off, 0 gives the first file and 9 the fifth.
RecordFileOf<BookPage>& CatalogueFiles::bookSection(int section) {
  Q_ASSERT(section >= 1 && section <= 5);
  return books_[std::clamp(section, 1, 5) - 1];
}

}  // namespace records
