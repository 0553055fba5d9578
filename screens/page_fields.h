// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which box of a page screen shows which field of the page record, and how.

#include <QString>
#include <vector>

namespace screens {

struct PageField {
  QString box;           // the text box, e.g. "Text5"
  int field = 0;         // the field of the record it shows
  bool trimEnd = false;  // shown with the blanks at its end removed
};

// A grid of `rows` × `columns` boxes numbered row by row from `firstBox`, field k in box
// Text(firstBox + k); the columns listed in `trimmedColumns` are shown without trailing blanks.
std::vector<PageField> GridFields(int firstBox, int rows, int columns,
                                  std::initializer_list<int> trimmedColumns);

// `count` boxes Text(firstBox) .. for fields 0 .., trailing blanks removed from field
// `trimFrom` on.
std::vector<PageField> ListFields(int firstBox, int count, int trimFrom);

// The fields of the given columns of a page of `rows` × `columns` fields, row by row and, within
// a row, in the order the columns are listed: the order in which a search tests them.
std::vector<int> ColumnFields(int rows, int columns, std::initializer_list<int> wanted);

// The fields first .. last.
std::vector<int> FieldRange(int first, int last);

// "Text" followed by the number, as controls are named.
QString TextBoxName(int number);

}  // namespace screens
