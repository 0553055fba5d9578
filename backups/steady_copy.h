// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A data file copied whole into memory while this program and others may go on writing it, so
// that a backup never keeps a file whose first part is as it was and the rest as it is now.
//
// The file is read in pieces of whole records (at most 64 KB), each kept only when no write of
// this program went into it halfway (records/own_writes.h): a page that this program writes
// meanwhile is in the copy whole, as it was or as it is now, and the page write does not wait
// for the backup. A file that anyone else changed while it was read (its identity, length or
// times of change are not where this program's writes left them, or its name leads to another
// file now) is read again, alone, after a short pause, a few times; then it counts as changing
// all the time.

#include <QByteArray>
#include <QString>

namespace backups {

// What CopySteadily gives for a file that another program changed at every reading: any copy of
// it may hold part of it as it was and part as it is.
inline constexpr int kChangedWhileRead = -2;

// How many times a file is read before it counts as changing all the time.
inline constexpr int kReadings = 5;

// Copies the file at `path`, of records `recordLength` bytes long (0 for a file of no
// catalogue), into `bytes`, as it was at one moment but for whole pages of this program's
// writes. 0, the errno of the file call that failed, or kChangedWhileRead.
int CopySteadily(const QString& path, int recordLength, QByteArray& bytes);

}  // namespace backups
