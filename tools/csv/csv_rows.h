// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// CSV text (RFC 4180) both ways, through libcsv: rows of fields with the line each row starts on,
// and a row written with every field quoted and lines ended by CR LF.

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <optional>

namespace csv {

struct CsvRow {
  int line = 0;  // the line of the file the row starts on, from 1
  QList<QByteArray> fields;
};

struct ParsedCsv {
  QList<CsvRow> rows;
  QString error;  // empty when the whole text was read
  int errorLine = 0;
};

// Splits the text into rows; blanks around fields are kept as part of them. A quote out of place
// or a quoted field left open stops the reading with an error naming its line.
ParsedCsv ParseCsv(const QByteArray& text);

// One row of UTF-8 fields, each quoted, ended by CR LF.
QByteArray CsvLine(const QStringList& fields);

}  // namespace csv
