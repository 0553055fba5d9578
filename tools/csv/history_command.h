// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// tamvero-csv history and undo: the history of pages of a data folder as CSV rows, and a change
// of it put back.

#include <QStringList>
#include <cstdio>

namespace csv {

// "history FOLDER": one CSV row per change, oldest first, under a row of column names. 0, or 2
// for a wrong command line or a folder that is not there.
int ListHistory(const QStringList& arguments, FILE* out);

// "undo FOLDER ID": puts the page back as it was before change ID. 0 when it is back, 1 when it
// is refused (the page changed since, the file is held by another program, no such change), 2
// for a wrong command line.
int UndoChange(const QStringList& arguments);

}  // namespace csv
