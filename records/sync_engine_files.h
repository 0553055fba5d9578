// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files that a file-sync engine (Syncthing, Nextcloud, Dropbox, OneDrive) keeps in a data
// folder it keeps: its own files and the conflict copies it leaves beside a file that two
// computers changed while apart. One rule decides which entries of a folder they are, so that no
// reader takes one for a catalogue.

#include <QString>
#include <optional>
#include <vector>

namespace records {

enum class SyncEngine { Syncthing, Nextcloud, Dropbox, OneDrive };

// The data files the program knows by name: every catalogue's, the book sections' names
// (obor.dat) and the instructions (napo.dat).
const std::vector<QString>& KnownDataFileNames();

// Whether the entry of a data folder belongs to a sync engine rather than to the catalogue, in
// any letter case: Syncthing's .stfolder, .stignore, .stversions, .syncthing.*.tmp and
// ~syncthing~*.tmp, Nextcloud's .sync_*.db (with its -wal and -shm) and .NAME.~hex, Dropbox's
// .dropbox*, and the conflict copies of any of them.
bool IsSyncEngineEntry(QStringView entry);

// The engine that left `entry` as a conflict copy of the data file `dataName`, or nothing. The
// data file's name is compared in any letter case, as DataFolder finds a data file:
//   Syncthing  kniho1.sync-conflict-20270103-101500-ABCDEF7.dat
//   Nextcloud  kniho1 (conflicted copy 2027-01-03 101500).dat, also with a user: "… copy eva
//   2027-…" Dropbox    kniho1 (Eva's conflicted copy 2027-01-03).dat OneDrive
//   kniho1-DESKTOP-7H3K2QF.dat: only for a data file the program knows, the computer's
//              name in capitals, digits and hyphens (up to 15, a letter among them), so that a
//              copy the user named "kniho1-stara.dat" is not taken for one.
std::optional<SyncEngine> ConflictCopyEngine(QStringView entry, QStringView dataName);

// The engine's name as the user knows it ("Syncthing").
QString SyncEngineName(SyncEngine engine);

}  // namespace records
