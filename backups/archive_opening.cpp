// SPDX-License-Identifier: GPL-3.0-or-later
#include "backups/archive_opening.h"

#include <cerrno>

#include "backups/zip_calls.h"
#include "records/file_calls.h"
#include "records/link_rule.h"

namespace backups {

// Opens the file through records::OpenForReading and hands the descriptor to libzip, so the
// archive is read from the file that call opened and the path is not looked up again. A descriptor
// libzip did not take is closed here; one it took belongs to the archive.
ArchiveOpening OpenArchiveForReading(const QString& path, int flags) {
  using records::FileStatus;
  ArchiveOpening result;
  int fd = -1;
  result.opened = records::OpenForReading(path, path, fd);
  if (!result.opened.ok() || fd < 0) {
    // An ok status without a descriptor becomes an ENOENT failure, so NotOpened carries a reason
    // here too.
    if (result.opened.ok())
      result.opened = FileStatus::Failure(FileStatus::Problem::NotRead, path, ENOENT);
    return result;
  }
  const ZipCalls* libzip = Zip();
  if (libzip == nullptr) {
    records::os::Close(fd);
    result.outcome = ArchiveOpening::Outcome::NoLibrary;
    return result;
  }
  result.zip = libzip->zip_fdopen(fd, flags, &result.zipError);
  if (result.zip == nullptr) {
    records::os::Close(fd);
    result.outcome = ArchiveOpening::Outcome::NotAnArchive;
    return result;
  }
  result.outcome = ArchiveOpening::Outcome::Open;
  return result;
}

}  // namespace backups
