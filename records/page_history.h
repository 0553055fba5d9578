// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The history of pages: every page a record file writes is kept as it was before the write, with
// the time, the catalogue's file, the page's number and the screen that wrote it, so that the
// user can put a page back ("Vrátit") after a mistake of their own.
//
// It lies in the program's state folder, apart from the data folder, in a folder of its own per
// data folder: historie/<device>-<inode>/, found again by the folder's identity, so that a folder
// moved or renamed keeps its history and a new folder at the same place starts its own. The
// history is a row of files "<first number>.tvh", each "TVHIST02" and then its changes, each a
// length, the change and its 64-bit FNV-1a checksum; a file holds 250 changes at most, and a
// new one is begun (made beside, synchronised and renamed into place) when it is full.
//
// Kept: every change of the last 90 days, and at least the last 1 000; a file whose changes are
// all older and have 1 000 newer ones after them is removed, oldest first, and the oldest files
// go as well when the history would grow over 64 MB. A change is written behind the page's own
// write without waiting for the disk: the page is the user's, its history a help. A history that
// cannot be written never stops or changes the page's write: the problem is told once per folder
// and run. A history file of another version, a file cut short, or a link or anything but the
// user's own plain file in the history's place is named and passed over, never followed or
// written.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "records/data_folder.h"

namespace records {

struct PageChange {
  qint64 id = 0;      // numbered from 1 in the folder's history
  QDateTime time;     // UTC
  QString fileName;   // the catalogue's data file, e.g. "kniho1.dat"
  int page = 0;       // the page or record, from 1
  QString screen;     // the window or command that wrote it, e.g. "Obor1", "tamvero-csv undo"
  QByteArray before;  // the page as it was; empty for a page that the write added
  QByteArray after;   // the page as the write left it
};

struct PageHistoryLimits {
  static constexpr qint64 kDays = 90;
  static constexpr qint64 kAtLeast = 1000;
  static constexpr qint64 kBytes = 64 * 1024 * 1024;
  static constexpr qint64 kChangesPerFile = 250;
};

// Where a data folder lies: the device and inode its history is found by.
struct FolderIdentity {
  quint64 device = 0;
  quint64 inode = 0;
  bool known = false;  // the folder could be looked at
};

// Looks at `folder` where its path leads now.
FolderIdentity IdentityOf(const DataFolder& folder);

// Keeps a write of page `page` of `fileName` in `folder` (the page `before` it, empty when the
// write added it, and `after` it), stamped with the clock's time (records/clock.h).
void KeepPageChange(const DataFolder& folder, const QString& fileName, int page,
                    const QString& screen, QByteArrayView before, QByteArrayView after);
// The same for a write through a file opened when the folder was `seen`: every write first
// looks whether the file's name in the folder still leads to the open file, so the folder is
// still the one looked at then and is not looked at again.
void KeepPageChange(const DataFolder& folder, const FolderIdentity& seen, const QString& fileName,
                    int page, const QString& screen, QByteArrayView before, QByteArrayView after);

struct PageHistory {
  std::vector<PageChange> changes;  // oldest first
  QStringList problems;             // what was passed over, in Czech
};

// The history of `folder` as it is now; it only reads.
PageHistory ReadPageHistory(const DataFolder& folder);

// Where the history of `folder` lies; empty when the folder cannot be looked at.
QString PageHistoryFolder(const DataFolder& folder);

// Tells a problem of the history, once per folder and run; by default ReportWithoutWindow. The
// program with windows tells it in a box.
void SetHistoryProblemTeller(std::function<void(const QString&)> teller);

}  // namespace records
