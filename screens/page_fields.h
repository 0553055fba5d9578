// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which box of a page screen shows which field of the page record, and how.

#include <QString>
#include <vector>

#include "records/catalogue_schema.h"

namespace screens {

struct PageField {
  QString box;           // the text box, e.g. "Text5"
  int field = 0;         // the field of the record it shows
  bool trimEnd = false;  // shown with the blanks at its end removed
};

// One box for every field of the catalogue's record, Text(firstBox + k) for field k, each shown
// with or without its trailing blanks as the catalogue's description says.
std::vector<PageField> BoxesOf(const records::CatalogueSchema& schema, int firstBox);

// The fields of the given columns of a page of `rows` × `columns` fields, row by row and, within
// a row, in the order the columns are listed: the order in which a search tests them.
std::vector<int> ColumnFields(int rows, int columns, std::initializer_list<int> wanted);

// The fields first .. last.
std::vector<int> FieldRange(int first, int last);

// "Text" followed by the number, as controls are named.
QString TextBoxName(int number);

}  // namespace screens
