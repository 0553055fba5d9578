// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's folders of the user's own, apart from the data folder: the state folder
// (records/state_folder.h) for what the program keeps for itself (the history of pages), and the
// data folder of the user's ($XDG_DATA_HOME/tamvero, by default ~/.local/share/tamvero) for what
// the user may want to keep (the backups).

#include <QString>

#include "records/state_folder.h"

namespace records {

QString ProgramDataFolder();

// Makes `folder` (a folder under `root`, with every folder on the way) for the program's own use,
// and refuses it when a folder on the way from `root` is a link or not a folder: 0, or the errno
// (ELOOP for a link).
int MakeOwnFolder(const QString& root, const QString& folder);

}  // namespace records
