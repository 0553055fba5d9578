// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The catalogues of a data folder as CSV tables and back: one UTF-8 file per data file, named
// after it ("kniho1.csv", "Video.csv" …), with a header row of Czech column names.
//
// A page of rows (books, video cassettes, diskettes) gives one table row per row, headed by its
// page and row number; the empty rows at the end of a page are left out, and a page with no row
// filled keeps one empty row so that its number stays. A record of one item (an audio cassette,
// a CD, a loan, a notes page) gives one table row headed by its record number. Cells hold the
// field's text without the blanks that fill it.

#include <QString>
#include <QStringList>

namespace csv {

struct Outcome {
  bool ok = false;
  QStringList report;  // what was written, one line per file; or why nothing was
};

// Writes the tables of every data file the folder holds into `outFolder` (created when
// missing). Reads the data files only.
Outcome ExportCatalogues(const QString& dataFolder, const QString& outFolder);

// Writes the data files of the tables in `inFolder` into `dataFolder` (created when missing),
// which must not hold any of them yet. Every table is checked first; one that does not fit its
// data file (a wrong header or number of cells, a text longer than its field or with a character
// that code page 1250 cannot hold, a page or record number out of place) is refused with a
// message naming the file and line, and nothing is written.
Outcome ImportCatalogues(const QString& inFolder, const QString& dataFolder);

}  // namespace csv
