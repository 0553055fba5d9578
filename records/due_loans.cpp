// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/due_loans.h"

#include <algorithm>

#include "records/codepage.h"
#include "records/record_types.h"

namespace records {

namespace {

// 96 KB a piece: below the size that the C library's allocator takes straight from the system and
// gives back at once, so that the memory of a piece serves what the program allocates next
// instead of adding to its peak. A full register reads as fast as in pieces of 1024 loans.
constexpr int kLoansPerRead = 128;

}  // namespace

DueLoans FindDueLoans(RecordFile& file, Date today) {
  const LoanRecord layout;
  const auto fieldOf = [&layout](QByteArrayView loan, int k) {
    const QByteArrayView bytes = loan.sliced(layout.fieldOffset(k), layout.fieldWidth(k));
    return DecodeText(ShownBytes(bytes, false));
  };
  const int loans = file.RecordCount();
  const int length = file.recordLength();
  QByteArray piece;
  for (int first = 1; first <= loans; first += kLoansPerRead) {
    const int count = std::min(kLoansPerRead, loans - first + 1);
    if (FileStatus read = file.readRecords(first, count, piece); !read.ok()) return {false, read};
    for (int i = 0; i < count; ++i) {
      const QByteArrayView loan = QByteArrayView(piece).sliced(qsizetype(i) * length, length);
      const QString returnBy = fieldOf(loan, LoanRecord::ReturnBy);
      if (returnBy.trimmed().isEmpty()) continue;
      if (IsDue(returnBy, fieldOf(loan, LoanRecord::BorrowedOn), today)) return {true, {}};
    }
  }
  return {};
}

}  // namespace records
