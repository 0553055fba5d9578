// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// tamvero-csv find: every box of a data folder's catalogues that holds a text, found with the
// test of Hledej všude, as rows of CSV under the column names of its list.

#include <QString>
#include <QStringList>
#include <cstdio>

namespace csv {

struct FindRequest {
  QString text;
  QString folder = QStringLiteral(".");
  int threads = 0;  // 0: every core
  QString error;    // why the arguments are wrong; empty when they are right
};

// The arguments after "find": [--threads N] TEXT [FOLDER].
FindRequest ParseFindArguments(const QStringList& arguments);

// Writes a line of column names and a row for each hit to `out` and what went wrong to the
// standard error (records::ReportWithoutWindow). The exit code: 0 when something was found, 1 when
// nothing was, 2 when a file could not be read or the folder is missing (the rows of the other
// files are written all the same).
int FindInCatalogues(const FindRequest& request, FILE* out);

}  // namespace csv
