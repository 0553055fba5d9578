// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One catalogue's CSV table in a file, both ways. A table is written in UTF-8 behind a byte
// order mark, so that a spreadsheet knows its encoding, with cells separated by commas and made
// safe from being run as formulas. A table is read with or without the byte order mark, its
// cells separated by commas or by semicolons (as a spreadsheet in Czech saves it), which its
// header row tells; it is read piece by piece, never whole.

#include <QString>
#include <functional>

#include "records/file_status.h"
#include "tools/csv/catalogue_table.h"

namespace csv {

// The bytes of the table that begin it: the byte order mark and the header row.
QByteArray CsvTableStart(const Catalogue& catalogue);
// The lines of the table for record `number`.
QByteArray CsvTableRows(const Catalogue& catalogue, int number, const records::FixedRecord& record);

struct ReadOutcome {
  bool ok = false;
  QString problem;  // why the table was refused, naming it and its line; empty when it was the
                    // writing of the rows that failed
};
// Reads the table at `path` row after row into `builder`; `tableName` names it in a problem.
ReadOutcome ReadCsvTable(const QString& path, const QString& tableName, const Catalogue& catalogue,
                         TableBuilder& builder);

}  // namespace csv
