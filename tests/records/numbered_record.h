// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Records that tell which write made them: every byte follows from the write's sequence number,
// so a record half of one write and half of another is seen at once.

#include <QByteArray>

namespace records_testing {

constexpr int kWriterSlots = 7;

// Write number `seq` goes to record seq % kWriterSlots + 1.
inline int SlotOf(long long seq) {
  return int(seq % kWriterSlots) + 1;
}

inline QByteArray NumberedRecord(long long seq, int length) {
  const QByteArray stamp = QByteArray::number(seq).rightJustified(12, '0') + '|';
  QByteArray record;
  while (record.size() < length) record += stamp;
  record.truncate(length);
  return record;
}

// The write that made the record, or -1 when no single write did.
inline long long SequenceOf(const QByteArray& record) {
  bool ok = false;
  const long long seq = record.left(12).toLongLong(&ok);
  return ok && record == NumberedRecord(seq, int(record.size())) ? seq : -1;
}

}  // namespace records_testing
