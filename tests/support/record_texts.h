#pragma once
// Records built from the texts of their fields, for writing data files in tests.

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace testing_support {

// A page of rows whose given rows (counted from 1) hold the given cells, from column 0 on.
template <typename Page>
QByteArray GridPage(std::initializer_list<std::pair<int, std::vector<const char*>>> rows) {
  Page page;
  for (const auto& [row, cells] : rows)
    for (size_t c = 0; c < cells.size(); ++c)
      page.setCell(row - 1, int(c), QString::fromUtf8(cells[c]));
  return page.bytes();
}

// A record whose given fields hold the given texts.
template <typename Record>
QByteArray ListRecord(std::initializer_list<std::pair<int, const char*>> fields) {
  Record record;
  for (const auto& [k, text] : fields) record.setField(k, QString::fromUtf8(text));
  return record.bytes();
}

}  // namespace testing_support
