// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Loan records for register files made by the tests.

#include <QByteArray>
#include <initializer_list>

#include "records/record_types.h"

namespace lending_test {

// Turns short descriptions of loans into the bytes of a register file. A test names only the
// fields it cares about and the rest are set as empty texts; the records follow one another in the
// given order with nothing between them.
struct Loan {
  const char* place = "";
  const char* borrowedOn = "";
  const char* returnBy = "";
  // An initializer_list does not own its elements, so a copied Loan must not outlive the one it
  // was copied from.
  std::initializer_list<std::pair<int, const char*>> titles = {};  // title number 1..20, text
};

inline QByteArray LoanBytes(const Loan& loan) {
  records::LoanRecord record;
  record.setField(records::LoanRecord::Place, QString::fromUtf8(loan.place));
  record.setField(records::LoanRecord::BorrowedOn, QString::fromUtf8(loan.borrowedOn));
  record.setField(records::LoanRecord::ReturnBy, QString::fromUtf8(loan.returnBy));
  for (const auto& [title, text] : loan.titles)
    record.setField(records::LoanRecord::titleField(title), QString::fromUtf8(text));
  return record.bytes();
}

inline QByteArray LoansBytes(std::initializer_list<Loan> loans) {
  QByteArray bytes;
  for (const Loan& loan : loans) bytes += LoanBytes(loan);
  return bytes;
}

}  // namespace lending_test
