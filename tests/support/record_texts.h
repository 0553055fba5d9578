// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Records built from the texts of their fields, for writing data files in tests.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <initializer_list>
#include <utility>
#include <vector>

#include "records/record_types.h"

namespace testing_support {

// The field of a page of rows that holds column `column` of row `row` (both from 0): the rows lie
// one after another, each with one field of every column.
template <typename Page>
int CellField(int row, int column) {
  return row * Page::kColumns + column;
}

template <typename Page>
QString Cell(const Page& page, int row, int column) {
  return page.shownField(CellField<Page>(row, column), false);
}

template <typename Page>
void SetCell(Page& page, int row, int column, QStringView text) {
  page.setField(CellField<Page>(row, column), text);
}

// A book page whose first row holds only an author (the row's fourth column, "Autor").
inline records::BookPage BookPageWithAuthor(QStringView author) {
  records::BookPage page;
  SetCell(page, 0, 3, author);
  return page;
}

// The field of track 1..20 of an audio cassette or a CD: the tracks follow the two fields before
// them.
inline int TrackField(int track) {
  return 1 + track;
}

// A page of rows whose given rows (counted from 1) hold the given cells, from column 0 on.
template <typename Page>
QByteArray GridPage(std::initializer_list<std::pair<int, std::vector<const char*>>> rows) {
  Page page;
  for (const auto& [row, cells] : rows)
    for (size_t c = 0; c < cells.size(); ++c)
      SetCell(page, row - 1, int(c), QString::fromUtf8(cells[c]));
  return page.bytes();
}

// A record whose given fields hold the given texts.
template <typename Record>
QByteArray ListRecord(std::initializer_list<std::pair<int, const char*>> fields) {
  Record record;
  for (const auto& [k, text] : fields) record.setField(k, QString::fromUtf8(text));
  return record.bytes();
}

// A page of rows whose rows, from the first on, hold the given cells, from column 0 on.
template <typename Page>
QByteArray PageBytes(std::initializer_list<std::initializer_list<const char*>> rows) {
  Page page;
  int r = 0;
  for (const auto& row : rows) {
    int c = 0;
    for (const char* cell : row) SetCell(page, r, c++, QString::fromUtf8(cell));
    ++r;
  }
  return page.bytes();
}

// A record whose fields, from field 0 on, hold the given texts.
template <typename Record>
QByteArray RecordBytes(std::initializer_list<const char*> fields) {
  Record record;
  int k = 0;
  for (const char* text : fields) record.setField(k++, QString::fromUtf8(text));
  return record.bytes();
}

}  // namespace testing_support
