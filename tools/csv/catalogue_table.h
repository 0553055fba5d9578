// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every catalogue as a table: its data file, the rows a record gives and the header that names
// their cells; and the building of a data file from such a table, row after row.
//
// A page of rows (books, video cassettes, diskettes) gives one table row per row, headed by its
// page and row number; the empty rows at the end of a page are left out, and a page with no row
// filled keeps one empty row so that its number stays. A record of one item (an audio cassette,
// a CD, a loan, a notes page) gives one table row headed by its record number. Cells hold the
// field's text without the blanks that fill it.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "records/catalogue_schema.h"
#include "records/fixed_record.h"

namespace csv {

struct Catalogue {
  const records::CatalogueSchema* schema;
  QString dataFile;
  QStringList columnNames;        // the names of a row's fields
  std::vector<int> columnWidths;  // their widths

  int rows() const { return schema->rows; }  // 10 for pages of rows, 1 for one item
  std::unique_ptr<records::FixedRecord> makeRecord() const;
  QString tableName() const;  // "kniho1", "Video" …
  bool isPageOfRows() const { return rows() > 1; }
  QStringList header() const;
  // The longest text a cell of the table may hold, in characters: a field's, a column name's or
  // a number's.
  int longestCell() const;
};

// Every data file of the catalogues, each with its table.
const std::vector<Catalogue>& Catalogues();

// The table rows of record `number`.
QList<QStringList> RowsOf(const Catalogue& catalogue, int number,
                          const records::FixedRecord& record);

// "stránek: 3", "záznamů: 1".
QString PagesWord(const Catalogue& catalogue, int count);

// Builds the bytes of a data file from the rows of its table, header first, handing over each
// record as soon as it is finished.
class TableBuilder {
 public:
  // `write` takes the next record's bytes; false when they could not be kept, which stops the
  // building without a problem of the table's.
  TableBuilder(const Catalogue& catalogue, std::function<bool(QByteArrayView)> write);

  // The next row; false when it does not fit (problem() says why) or could not be written.
  bool row(int line, const QStringList& cells);
  // After the last row; false when the table had no header or the last record could not be
  // written.
  bool finish();

  const QString& problem() const { return problem_; }  // "řádek 3: …"; empty when none
  int records() const { return number_; }

 private:
  bool refuse(int line, const QString& why);
  bool finishRecord();

  const Catalogue& catalogue_;
  std::function<bool(QByteArrayView)> write_;
  std::unique_ptr<records::FixedRecord> record_;
  QByteArray blank_;
  QStringList header_;
  bool headerSeen_ = false;
  int number_ = 0;  // the record being filled; 0 before the first
  int lastKey_ = 0;
  QString problem_;
};

}  // namespace csv
