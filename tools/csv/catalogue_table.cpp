// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/csv/catalogue_table.h"

#include <QFileInfo>
#include <algorithm>

#include "records/catalogue_schema.h"
#include "records/codepage.h"
#include "records/record_file.h"
#include "tools/csv/csv_rows.h"

namespace csv {

namespace {

using records::FixedRecord;

// A whole number from 1 to `largest`, written in digits only; 0 when the text is none.
int NumberIn(const QString& text, int largest) {
  // At most five digits go to toInt, so it cannot overflow: "00012" gives 12, "000012" gives 0.
  // Zero is outside the range, so it can stand for failure.
  if (text.isEmpty() || text.size() > 5) return 0;
  for (const QChar c : text)
    if (c < u'0' || c > u'9') return 0;
  const int number = text.toInt();
  return number <= largest ? number : 0;
}

// Why the text cannot be stored in a field of `width` bytes; empty when it can.
QString FieldProblem(const QString& text, int width) {
  // A zero byte ends a field's text when it is read, so what follows it would be lost.
  if (text.contains(QChar(0))) return QStringLiteral("je znak U+0000, který pole neudrží");
  for (qsizetype i = 0; i < text.size(); ++i) {
    // The loop goes by UTF-16 units. A character beyond U+FFFF takes two, so mid(i, 2) fetches
    // both halves and the message shows it whole with its full number.
    if (records::ByteOfCharacter(text[i]) < 0 || text[i].isSurrogate()) {
      const QString character = text[i].isHighSurrogate() ? text.mid(i, 2) : QString(text[i]);
      return QStringLiteral("znak „%1“ (U+%2) nelze uložit v kódové stránce 1250")
          .arg(character)
          .arg(character.toUcs4().value(0), 4, 16, QChar(u'0'));
    }
  }
  // Past the loop each character is known to take one byte, so characters can be compared with
  // bytes: 31 of them are refused for a width of 30.
  if (text.size() > width)
    return QStringLiteral("text má %1, pole jich pojme %2")
        .arg(CountOf(text.size(), "znak", "znaky", "znaků"))
        .arg(width);
  return {};
}

}  // namespace

std::unique_ptr<FixedRecord> Catalogue::makeRecord() const {
  return std::make_unique<FixedRecord>(*schema);
}

QString Catalogue::tableName() const {
  return QFileInfo(dataFile).completeBaseName();
}

// TableBuilder::row() relies on this order: the record number in cell 0, the row of the page in
// cell 1 when there is one, then the fields.
QStringList Catalogue::header() const {
  const QStringList numbers = isPageOfRows()
                                  ? QStringList{QStringLiteral("Stránka"), QStringLiteral("Řádek")}
                                  : QStringList{QStringLiteral("Záznam")};
  return numbers + columnNames;
}

int Catalogue::longestCell() const {
  int longest = 5;  // a page, row or record number
  for (const int width : columnWidths) longest = std::max(longest, width);
  // The header row is read under the same cell limit as the rows below it, so a column name longer
  // than its field must count.
  for (const QString& name : header()) longest = std::max(longest, int(name.size()));
  return longest;
}

// Every data file of the catalogues; the lending register's table comes before the notes'.
const std::vector<Catalogue>& Catalogues() {
  // Built on the first call and kept until the program ends, so a TableBuilder may hold a
  // reference to an entry.
  static const std::vector<Catalogue> catalogues = [] {
    std::vector<Catalogue> all;
    for (const records::CatalogueSchema* schema :
         {&records::kBookSections, &records::kVideoCassettes, &records::kAudioCassettes,
          &records::kCds, &records::kDiskettes, &records::kLoans, &records::kNotes}) {
      QStringList columns;
      for (const QString& column : records::ColumnsOf(*schema)) columns << column;
      const std::vector<int> widths = records::WidthsOf(*schema);
      // A row of the table holds one row of a page: the widths of its first row.
      const std::vector<int> rowWidths(widths.begin(), widths.begin() + columns.size());
      for (const char* file : schema->files)
        all.push_back({schema, QString::fromUtf8(file), columns, rowWidths});
    }
    return all;
  }();
  return catalogues;
}

QList<QStringList> RowsOf(const Catalogue& catalogue, int number, const FixedRecord& record) {
  const int columns = int(catalogue.columnNames.size());
  // A record numbers its fields row after row: with 4 columns, row 2 and column 1 (both from 0)
  // give field 9.
  auto cell = [&](int row, int column) { return record.shownField(row * columns + column, true); };
  int lastRow = 0;  // the last row with a filled cell; the first when there is none
  // Empty rows between filled ones stay: with rows 1 and 4 of a page filled, rows 1 to 4 come out,
  // two of them blank.
  for (int row = 0; row < catalogue.rows(); ++row)
    for (int column = 0; column < columns; ++column)
      if (!cell(row, column).isEmpty()) lastRow = row;
  QList<QStringList> rows;
  for (int row = 0; row <= lastRow; ++row) {
    QStringList fields{QString::number(number)};
    if (catalogue.isPageOfRows()) fields << QString::number(row + 1);
    for (int column = 0; column < columns; ++column) fields << cell(row, column);
    rows << fields;
  }
  return rows;
}

QString PagesWord(const Catalogue& catalogue, int count) {
  return (catalogue.isPageOfRows() ? QStringLiteral("stránek: %1") : QStringLiteral("záznamů: %1"))
      .arg(count);
}

// The catalogue is held by reference and must outlive the builder. blank_ copies the still
// unfilled record, so record_ has to be declared, and thus initialised, before it.
TableBuilder::TableBuilder(const Catalogue& catalogue, std::function<bool(QByteArrayView)> write)
    : catalogue_(catalogue),
      write_(std::move(write)),
      record_(catalogue.makeRecord()),
      blank_(record_->bytes()),
      header_(catalogue.header()) {}

bool TableBuilder::refuse(int line, const QString& why) {
  problem_ = QStringLiteral("řádek %1: %2").arg(line).arg(why);
  return false;
}

// Number 0 means no record was begun, so a table with a header alone succeeds and hands over
// nothing. A failed write_ leaves problem_ empty, which tells it from a bad table.
bool TableBuilder::finishRecord() {
  return number_ == 0 || write_(record_->bytes());
}

bool TableBuilder::row(int line, const QStringList& cells) {
  if (!headerSeen_) {
    headerSeen_ = true;
    if (cells != header_)
      return refuse(line, QStringLiteral("záhlaví má být „%1“").arg(header_.join(u',')));
    return true;
  }
  if (cells.size() != header_.size())
    return refuse(line, QStringLiteral("řádek má %1, má jich mít %2")
                            .arg(CountOf(cells.size(), "pole", "pole", "polí"))
                            .arg(header_.size()));
  const int rowNumber = NumberIn(cells[0], records::RecordFile::kMaxRecords);
  if (rowNumber == 0)
    return refuse(line, QStringLiteral("„%1“ není číslo %2 od 1 do 32767")
                            .arg(cells[0], catalogue_.isPageOfRows() ? QStringLiteral("stránky")
                                                                     : QStringLiteral("záznamu")));
  int rowOfPage = 0;
  if (catalogue_.isPageOfRows()) {
    // Counted from 0 from here on, so a cell that is no valid row number becomes -1.
    rowOfPage = NumberIn(cells[1], catalogue_.rows()) - 1;
    if (rowOfPage < 0)
      return refuse(
          line,
          QStringLiteral("„%1“ není číslo řádku od 1 do %2").arg(cells[1]).arg(catalogue_.rows()));
  }
  // The rows come in the order of their records, so each record is finished before the next.
  const int key = rowNumber * catalogue_.rows() + rowOfPage;
  // With 10 rows a page, page 2 row 10 has key 29 and page 3 row 1 has key 30. An equal key is a
  // repeated row and is refused too.
  if (key <= lastKey_)
    return refuse(line, QStringLiteral("řádky mají jít po sobě podle čísla %1")
                            .arg(catalogue_.isPageOfRows() ? QStringLiteral("stránky a řádku")
                                                           : QStringLiteral("záznamu")));
  lastKey_ = key;
  const int columns = int(catalogue_.columnNames.size());
  const int firstCell = int(header_.size()) - columns;
  // The cells are all checked before the record changes, so a refused row leaves no part of itself
  // in it.
  for (int column = 0; column < columns; ++column) {
    const QString& text = cells[firstCell + column];
    if (const QString problem = FieldProblem(text, catalogue_.columnWidths[size_t(column)]);
        !problem.isEmpty())
      return refuse(
          line, QStringLiteral("ve sloupci „%1“ %2").arg(catalogue_.columnNames[column], problem));
  }
  // Going from record 2 to 5 hands over record 2, then blanks for 3 and 4, so that a record's
  // place in the output matches its number.
  if (rowNumber != number_) {
    if (!finishRecord()) return false;
    for (int gap = number_ + 1; gap < rowNumber; ++gap)
      if (!write_(blank_)) return false;
    // The one record object is reused; uncleared, the rows that the table leaves out would keep
    // the cells of the record before.
    record_->clear();
    number_ = rowNumber;
  }
  for (int column = 0; column < columns; ++column)
    record_->setField(rowOfPage * columns + column, cells[firstCell + column]);
  return true;
}

bool TableBuilder::finish() {
  if (!headerSeen_) return refuse(1, QStringLiteral("chybí záhlaví"));
  // The last record has no later row to push it out, so it is handed over here.
  return finishRecord();
}

}  // namespace csv
