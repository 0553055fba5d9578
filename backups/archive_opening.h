// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opening a zip archive that the user gave for reading (a workbook, a spreadsheet, a zipped
// collection): the file is opened by the link rule and the archive read from that descriptor.

#include <zip.h>

#include <QString>

#include "records/file_status.h"

namespace backups {

struct ArchiveOpening {
  enum class Outcome { Open, NotOpened, NoLibrary, NotAnArchive };
  Outcome outcome = Outcome::NotOpened;
  // The archive when open; the caller discards it.
  zip_t* zip = nullptr;
  // Why the file was not opened, for NotOpened: the link rule's refusal, or the reading error.
  records::FileStatus opened;
  // libzip's error, for NotAnArchive.
  int zipError = 0;
};

// `flags` are libzip's opening flags (ZIP_RDONLY, ZIP_CHECKCONS).
ArchiveOpening OpenArchiveForReading(const QString& path, int flags);

}  // namespace backups
