// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/page_fields.h"

namespace screens {

// Builds the lists that tie numbered text boxes to record fields and that tell a search which
// fields to test, in which order. Fields are counted from 0 and boxes are found by name, so the
// first box number links the two.
std::vector<PageField> BoxesOf(const records::CatalogueSchema& schema, int firstBox) {
  std::vector<PageField> boxes;
  for (int k = 0; k < records::FieldCount(schema); ++k)
    boxes.push_back({TextBoxName(firstBox + k), k, records::FieldOf(schema, k).trimEnd});
  return boxes;
}

std::vector<int> ColumnFields(int rows, int columns, std::initializer_list<int> wanted) {
  std::vector<int> fields;
  // With 10 rows, 3 columns and the wanted columns 1 and 2 this gives 1, 2, 4, 5, 7, 8 and so on
  // up to 28, 29.
  for (int row = 0; row < rows; ++row)
    for (const int column : wanted) fields.push_back(row * columns + column);
  return fields;
}

std::vector<int> FieldRange(int first, int last) {
  std::vector<int> fields;
  // Both ends are included; a last below first gives an empty list.
  for (int k = first; k <= last; ++k) fields.push_back(k);
  return fields;
}

QString TextBoxName(int number) {
  return QStringLiteral("Text%1").arg(number);
}

}  // namespace screens
