// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeping a second program from writing a data file that this one has open: an advisory record
// lock over the whole file. The lock belongs to the open file, so the system drops it when the
// file is closed or the program ends in any way, a crash included; nothing is left behind in
// the data folder.

#include <QString>

#include "records/file_status.h"

namespace records {

// Takes the lock on the file `fileName` open for writing as `fd`, without waiting for it: a
// failure (HeldElsewhere) when another program has the file open for writing. A file that this
// program already holds through another opening counts as held: only other programs are kept
// out. A file system that keeps no locks succeeds: the file is written as if it had one.
FileStatus LockForWriting(int fd, const QString& fileName);
// Called just before `fd` is closed, which drops its lock.
void ReleaseLock(int fd);

}  // namespace records
