// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The catalogues of a data folder as CSV tables and back: one UTF-8 file per data file, named
// after it ("kniho1.csv", "Video.csv" …), with a header row of Czech column names (the rows of a
// table: catalogue_table.h; its text: csv_table.h).

#include <QString>
#include <QStringList>

namespace csv {

enum class Format {
  Csv,       // a folder of CSV tables
  Workbook,  // one workbook (.xlsx) with a sheet per catalogue (workbook_writer.h)
};

struct Outcome {
  bool ok = false;
  QStringList report;  // what was written, one line per file; or why nothing was
};

// Writes the tables of every data file the folder holds into the folder `out` (created when
// missing), or as sheets into the workbook `out`, replacing tables or a workbook of the same
// names there only once every table is whole: on a failure the folder keeps what it had. Reads
// the data files only.
Outcome ExportCatalogues(const QString& dataFolder, const QString& out,
                         Format format = Format::Csv);

// Writes the data files of the tables in the folder `in`, or of the sheets of the workbook `in`,
// into `dataFolder` (created when missing),
// which must not hold any of them yet (nor a link under their names). Every data file is
// written beside its name first and put in place only when all are whole; a table that does not
// fit its data file (a wrong header or number of cells, a text longer than its field or with a
// character that code page 1250 cannot hold, a page or record number out of place) is refused
// with a message naming the file and line, and so is a failure to write, with its cause: either
// way nothing is written.
Outcome ImportCatalogues(const QString& in, const QString& dataFolder);

}  // namespace csv
