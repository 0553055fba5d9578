// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One record of obor.dat as the file holds it, for writing the section names in tests and for
// comparing what was written.

#include <QByteArray>

#include "records/section_names_file.h"

namespace testing_support {

// The 16-bit little-endian `length`, then `bytes` (code page 1250), then zero bytes up to the
// record's end. A length that differs from the bytes' makes a record that lies about its name.
inline QByteArray SectionNameRecordOfLength(quint16 length, const QByteArray& bytes) {
  QByteArray record;
  record.append(char(length & 0xFF)).append(char(length >> 8)).append(bytes);
  return record + QByteArray(records::SectionNamesFile::kRecordLength - record.size(), '\0');
}

// The record of `name`, with `rest` behind it (leftovers of a longer name) before the zero bytes.
inline QByteArray SectionNameRecord(const QByteArray& name, const QByteArray& rest = {}) {
  return SectionNameRecordOfLength(quint16(name.size()), name + rest);
}

}  // namespace testing_support
