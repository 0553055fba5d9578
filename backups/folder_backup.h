// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Backups of a data folder: every data file copied byte for byte, under its name in the folder,
// into one zip file in the user's data folder ($XDG_DATA_HOME/tamvero/zalohy/<folder>/, by
// default ~/.local/share/tamvero/zalohy/<folder>/), made beside and renamed into place whole;
// and a backup's files put back into the data folder.
//
// Kept: the last 10, the newest of each day for 30 days and the newest of each month for a year;
// the others are removed when a new one is made. A backup is named by its local time,
// "zaloha-2027-01-03-101500.zip". A file in the backups' folder that is a link, not the user's
// own plain file or not a whole zip is named and passed over, never followed or removed.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "records/data_folder.h"

namespace backups {

// Where the backups of `folder` lie: the folder's name and a short fingerprint of its full path,
// so that two folders of one name keep apart and a folder made again at its place finds its
// backups.
QString BackupFolderOf(const records::DataFolder& folder);

struct BackupMade {
  QString path;     // the new backup; empty when none was made
  QString problem;  // why not, in Czech
};

// Backs the folder's data files up now, then removes the backups the rotation no longer keeps.
BackupMade MakeBackup(const records::DataFolder& folder);

// Whether a data file changed after the newest backup (or there is none and a data file exists).
bool ChangedSinceLastBackup(const records::DataFolder& folder);

struct BackupInfo {
  QString path;
  QDateTime time;  // local time, from its name
  qint64 bytes = 0;
  std::vector<std::pair<QString, int>> pages;  // each data file it holds and its pages or records
};

// The backups of `folder`, newest first; what cannot be read as one goes to `problems`.
std::vector<BackupInfo> ListBackups(const records::DataFolder& folder, QStringList& problems);

// Removes the backups of `folder` that the rotation does not keep at `now`.
void RotateBackups(const records::DataFolder& folder, const QDateTime& now);

struct Restored {
  bool done = false;
  QString reason;          // why it was refused or failed, in Czech
  QString backupOfBefore;  // the backup of what the folder held before
  QStringList files;       // the data files put back
};

// Puts the files of `backup` back into `folder`: only when no other program has the folder open
// (its one-program lock, unless this program holds it) or holds one of its data files, and after
// a backup of what the folder holds now. Each file is written beside its
// place and renamed over it; a data file that is a link, or not the user's own plain file, is
// refused. Files the backup does not hold stay as they are.
Restored RestoreBackup(const QString& backup, const records::DataFolder& folder);

// The data files that `backup` holds, with what each would change in `folder` ("kniho1.dat: 12
// stránek místo 15"), for the question before a restore; empty with `problem` set when it is no
// backup.
QStringList WhatRestoreChanges(const QString& backup, const records::DataFolder& folder,
                               QString& problem);

}  // namespace backups
