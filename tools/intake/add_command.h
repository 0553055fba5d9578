// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// tamvero-csv add SOURCE FOLDER [--to CATALOGUE] [--map SOURCE-COLUMN=FIELD]… [--cut]
// [--replace] [--keep-duplicates] [--dry-run]: another program's file added to the catalogues of
// a data folder, behind their last pages.

#include <QStringList>
#include <cstdio>

namespace intake {

// The arguments after "add". Writes what was done (or, with --dry-run, each row that would be
// added) to `out` and the reason of a refusal to the standard error. The exit code: 0 when the
// pages were added, 1 when the add was refused and nothing written, 2 for a wrong command line.
int AddCommand(const QStringList& arguments, FILE* out);

}  // namespace intake
