// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/fixed_record.h"

#include <algorithm>
#include <numeric>

#include "records/codepage.h"

namespace records {

// The cut at the zero byte comes before the trimming, so blanks in front of the zero go too: "Ab",
// two blanks, a zero and leftovers give "Ab" with `trimEnd`.
QByteArrayView ShownBytes(QByteArrayView field, bool trimEnd) {
  const qsizetype zero = field.indexOf('\0');
  if (zero >= 0) field.truncate(zero);
  if (trimEnd)
    while (!field.isEmpty() && field.back() == ' ') field.chop(1);
  return field;
}

// The schema is kept by address and must outlive the record. Each offset is the sum of the widths
// before it: widths 30, 10 and 8 give offsets 0, 30 and 40 and a length of 48.
FixedRecord::FixedRecord(const CatalogueSchema& schema)
    : schema_(&schema), widths_(WidthsOf(schema)) {
  offsets_.reserve(widths_.size());
  int offset = 0;
  for (const int width : widths_) {
    offsets_.push_back(offset);
    offset += width;
  }
  bytes_ = QByteArray(offset, ' ');
}

QByteArrayView FixedRecord::fieldBytes(int k) const {
  Q_ASSERT(k >= 0 && k < fieldCount());
  return QByteArrayView(bytes_).sliced(offsets_[k], widths_[k]);
}

QString FixedRecord::fieldName(int k) const {
  return FieldOf(*schema_, k).name;
}

QString FixedRecord::shownField(int k, bool trimEnd) const {
  return DecodeText(ShownBytes(fieldBytes(k), trimEnd));
}

void FixedRecord::setField(int k, QStringView text) {
  Q_ASSERT(k >= 0 && k < fieldCount());
  // The copy below takes whatever length comes back, so the field must be exactly its width or it
  // would run into the next one.
  const QByteArray field = FixedField(text, widths_[k]);
  std::copy(field.begin(), field.end(), bytes_.begin() + offsets_[k]);
}

void FixedRecord::setBytes(QByteArrayView bytes) {
  const qsizetype taken = std::min(bytes.size(), bytes_.size());
  std::copy(bytes.begin(), bytes.begin() + taken, bytes_.begin());
  // The length never changes: surplus bytes are dropped, and the zeros put in for missing ones
  // make ShownBytes show those fields as empty.
  std::fill(bytes_.begin() + taken, bytes_.end(), '\0');
}

void FixedRecord::clear() {
  bytes_.fill(' ');
}

}  // namespace records
