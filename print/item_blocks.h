// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What one item of a catalogue looks like on paper: a row of a page of rows (its page, its row
// and its columns side by side, each wrapped within its column), a cassette, CD or loan (its
// number, its leading fields, then its numbered lines in two columns) or a notes page (its
// number and its text as a paragraph). Every column and name comes from the catalogue's
// description.

#include <QByteArray>
#include <QString>
#include <vector>

#include "print/sheet_layout.h"
#include "records/catalogues.h"
#include "records/return_date.h"

namespace print {

struct TextRun {
  double x = 0;
  QString text;
  const SheetFont* font = nullptr;
};

struct PrintLine {
  std::vector<TextRun> runs;
  double height = 0;
};

struct PrintBlock {
  std::vector<PrintLine> lines;
  bool keepTogether = true;  // false: may go on on the next sheet between two lines
  bool ruleBelow = false;    // a thin line under the block (under the column headings)
  double gapAfter = 0;
  double height() const;
};

// How a catalogue's fields stand: as rows of equal columns, or as leading fields and numbered
// lines, or as one text.
struct CatalogueShape {
  int columns = 0;            // a page of rows: fields in a row; 0 for a record of its own
  int rows = 0;               // a page of rows: rows in a page
  std::vector<int> leading;   // a record of its own: the fields before its numbered lines
  std::vector<int> numbered;  // a record of its own: the numbered lines
};
CatalogueShape ShapeOf(const records::CatalogueInfo& info);

class ItemBlocks {
 public:
  ItemBlocks(const records::CatalogueInfo& info, const SheetLayout& layout, records::Date today);

  const CatalogueShape& shape() const { return shape_; }
  // Items in one record: its rows, or the record itself (1).
  int itemsPerRecord() const { return shape_.columns > 0 ? shape_.rows : 1; }
  // The field number in the record of field `field` of item `row` (a row from 0; 0 for a record).
  int fieldOf(int row, int field) const;
  // The field's bytes as its box shows them.
  QByteArrayView shown(const QByteArray& record, int field) const;
  // Whether the item holds any text.
  bool hasText(const QByteArray& record, int row) const;
  // Whether the loan of the record is due (the lending register's rule); false for others.
  bool isDue(const QByteArray& record) const;

  // The column headings of a page of rows, repeated at the top of every sheet; empty otherwise.
  PrintBlock columnHeadings() const;
  PrintBlock block(const QByteArray& record, int recordNumber, int row) const;

 private:
  struct Column {
    double x;
    double width;
  };
  PrintBlock rowBlock(const QByteArray& record, int recordNumber, int row) const;
  PrintBlock recordBlock(const QByteArray& record, int recordNumber) const;
  PrintBlock notesBlock(const QByteArray& record, int recordNumber) const;
  QString text(const QByteArray& record, int field) const;
  QString recordLabel(int recordNumber) const;

  const records::CatalogueInfo& info_;
  const SheetLayout& layout_;
  records::Date today_;
  CatalogueShape shape_;
  std::vector<Column> columns_;  // a page of rows: page, row, then the fields of a row
};

}  // namespace print
