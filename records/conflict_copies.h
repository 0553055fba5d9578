// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The conflict copies that a sync engine left beside a data file, and their move out of the data
// folder once the user has taken from them what they want: a copy is never deleted, it goes to
// the program's state folder, so that it is not offered again and can still be found.

#include <QString>
#include <vector>

#include "records/data_folder.h"
#include "records/file_status.h"
#include "records/sync_engine_files.h"

namespace records {

struct ConflictCopy {
  QString dataName;  // the data file as the program names it ("kniho1.dat")
  QString copyName;  // the copy's name in the data folder
  SyncEngine engine = SyncEngine::Syncthing;
};

// The conflict copies of the data file `dataName` in the folder (ConflictCopyEngine), plain files
// only (a link or a folder of such a name is left alone), in the order of their names. A folder
// that cannot be listed has none.
std::vector<ConflictCopy> FindConflictCopies(const DataFolder& folder, const QString& dataName);

// Where copies that the user is done with are kept: "conflict-copies" in the program's state
// folder.
QString SetAsideFolder();

// Moves the copy into SetAsideFolder() (made when missing, mode 0700) under its own name, or with
// " (2)", " (3)" … before its extension when that is taken; never over a file, and never through
// a link: the entry is renamed, or, on another disk, copied into a new file (records::NewFile)
// and only then removed from the data folder, when its name still leads to the file copied.
// `keptAs` is where it went.
FileStatus SetConflictCopyAside(const DataFolder& folder, const QString& copyName, QString& keptAs);

}  // namespace records
