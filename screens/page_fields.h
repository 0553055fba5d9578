// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which box of a page screen shows which field of the page record, and how.

#include <QString>
#include <vector>

#include "forms/control_handle.h"
#include "records/catalogue_schema.h"

namespace screens {

struct PageField {
  forms::Handle<forms::TextBox> box;  // the text box
  int field = 0;                      // the field of the record it shows
  bool trimEnd = false;               // shown with the blanks at its end removed
};

// The boxes of every field of the catalogue's record, boxes[k] for field k, each shown with or
// without its trailing blanks as the catalogue's description says. A table with another number
// of boxes than the record has fields is a fault of the screen's table and stops the program.
std::vector<PageField> FieldsShownIn(const std::vector<forms::Handle<forms::TextBox>>& boxes,
                                     const records::CatalogueSchema& schema);

// The fields of the given columns of a page of `rows` × `columns` fields, row by row and, within
// a row, in the order the columns are listed: the order in which a search tests them.
std::vector<int> ColumnFields(int rows, int columns, std::initializer_list<int> wanted);

// The fields first .. last.
std::vector<int> FieldRange(int first, int last);

// "Text" followed by the number, as the boxes of a grid are named.
QString TextBoxName(int number);

}  // namespace screens
