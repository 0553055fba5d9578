// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/page_fields.h"

namespace screens {

// Pairs boxes with record fields and works out field numbers for screens whose fields run row by
// row. The box count is checked before any box is indexed, because position k in the list is the
// only link between a box and its field.
std::vector<PageField> FieldsShownIn(const std::vector<forms::Handle<forms::TextBox>>& boxes,
                                     const records::CatalogueSchema& schema) {
  if (int(boxes.size()) != records::FieldCount(schema))
    qFatal("The screen of %s has %d boxes for %d fields", schema.name, int(boxes.size()),
           records::FieldCount(schema));
  std::vector<PageField> fields;
  for (int k = 0; k < records::FieldCount(schema); ++k)
    fields.push_back({boxes[size_t(k)], k, records::FieldOf(schema, k).trimEnd});
  return fields;
}

std::vector<int> ColumnFields(int rows, int columns, std::initializer_list<int> wanted) {
  std::vector<int> fields;
  // With 3 rows, 3 columns and wanted {1, 2} this gives 1, 2, 4, 5, 7, 8.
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
