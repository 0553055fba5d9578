// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// tamvero-csv backup and restore: a backup of a data folder made now, and a backup put back.

#include <QStringList>

namespace csv {

// "backup FOLDER": makes a backup and prints its path. 0, 1 when none could be made, 2 for a
// wrong command line.
int BackUpFolder(const QStringList& arguments);

// "restore BACKUP FOLDER": 0 restored, 1 refused (the reason in Czech), 2 wrong command line.
int RestoreFolder(const QStringList& arguments);

}  // namespace csv
