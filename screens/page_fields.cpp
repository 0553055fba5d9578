// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/page_fields.h"

#include <algorithm>

namespace screens {

std::vector<PageField> GridFields(int firstBox, int rows, int columns,
                                  std::initializer_list<int> trimmedColumns) {
  std::vector<PageField> fields;
  for (int k = 0; k < rows * columns; ++k) {
    const bool trim = std::find(trimmedColumns.begin(), trimmedColumns.end(), k % columns) !=
                      trimmedColumns.end();
    fields.push_back({TextBoxName(firstBox + k), k, trim});
  }
  return fields;
}

std::vector<PageField> ListFields(int firstBox, int count, int trimFrom) {
  std::vector<PageField> fields;
  for (int k = 0; k < count; ++k) fields.push_back({TextBoxName(firstBox + k), k, k >= trimFrom});
  return fields;
}

std::vector<int> ColumnFields(int rows, int columns, std::initializer_list<int> wanted) {
  std::vector<int> fields;
  for (int row = 0; row < rows; ++row)
    for (const int column : wanted) fields.push_back(row * columns + column);
  return fields;
}

std::vector<int> FieldRange(int first, int last) {
  std::vector<int> fields;
  for (int k = first; k <= last; ++k) fields.push_back(k);
  return fields;
}

QString TextBoxName(int number) {
  return QStringLiteral("Text%1").arg(number);
}

}  // namespace screens
