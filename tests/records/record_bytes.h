// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Recognisable record contents for checking files byte for byte.

#include <QByteArray>

#include "records/record_types.h"

namespace records_testing {

constexpr int kPageLength = 720;

// A record whose every byte is `fill`, so the records of a file can be told apart.
inline QByteArray RecordOf(char fill, int length = kPageLength) {
  return QByteArray(length, fill);
}

// One record per character of `fills`: "abc" gives three records of a's, b's and c's.
inline QByteArray RecordsOf(QByteArrayView fills, int length = kPageLength) {
  QByteArray bytes;
  for (const char fill : fills) bytes += RecordOf(fill, length);
  return bytes;
}

inline records::BookPage PageOf(char fill) {
  records::BookPage page;
  page.setBytes(RecordOf(fill));
  return page;
}

}  // namespace records_testing
