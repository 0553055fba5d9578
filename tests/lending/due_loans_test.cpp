// SPDX-License-Identifier: GPL-3.0-or-later
// The return-date watch over a whole register file.
#include "records/due_loans.h"

#include <gtest/gtest.h>

#include "records/catalogue_files.h"
#include "tests/lending/loan_pages.h"
#include "tests/support/temp_data_dir.h"

namespace {

using namespace std::chrono;
using lending_test::Loan;
using lending_test::LoanBytes;

// The dates below lie right around this day: 14.3.2024 is due and 16.3.2024 is not.
constexpr year_month_day kToday = 2024y / March / 15d;

class DueLoansTest : public ::testing::Test {
 protected:
  // Replaces the whole register, then opens, searches and closes it, so one test can call this
  // repeatedly. EXPECT is used because ASSERT cannot stand in a function that returns a value.
  bool anyDue(const QByteArray& fileBytes) {
    dir_.write(QStringLiteral("Pujc.dat"), fileBytes);
    auto& file = dir_.files().loans();
    EXPECT_TRUE(file.OpenRecordFile().ok());
    const records::DueLoans found = records::FindDueLoans(file, kToday);
    EXPECT_TRUE(found.status.ok());
    file.CloseRecordFile();
    return found.anyDue;
  }
  testing_support::TempDataDir dir_;
};

TEST_F(DueLoansTest, FindsADueLoanAnywhereInTheRegister) {
  EXPECT_FALSE(anyDue({}));
  const QByteArray notDue = LoanBytes({.place = "Knihovna", .returnBy = "16.3.2024"});
  const QByteArray due = LoanBytes({.place = "Knihovna", .returnBy = "14.3.2024"});
  EXPECT_FALSE(anyDue(notDue.repeated(3000)));
  // Behind the first pieces the file is read in, and as the very last loan.
  EXPECT_TRUE(anyDue(notDue.repeated(1500) + due + notDue.repeated(1500)));
  // A loan takes 750 bytes, so the due one starts at byte 1,536,000, with nothing behind it.
  EXPECT_TRUE(anyDue(notDue.repeated(2048) + due));
}

TEST_F(DueLoansTest, OnlyTheReturnDateCounts) {
  // Every other field that could be mistaken for a return date has one long past, while the return
  // date itself is blank.
  const QByteArray onlyElsewhere = LoanBytes({.place = "1.1.2000",
                                              .borrowedOn = "1.1.2000",
                                              .returnBy = "   ",
                                              .titles = {{1, "1.1.2000"}, {20, "1.1.2000"}}});
  EXPECT_FALSE(anyDue(onlyElsewhere));
  EXPECT_FALSE(anyDue(QByteArray(750, '\0'))) << "a record never written";
  // A text that is no date counts as not due.
  EXPECT_FALSE(anyDue(LoanBytes({.returnBy = "brzy"})));
  // Neither the leading blank nor the missing year keeps the date from being read.
  EXPECT_TRUE(anyDue(LoanBytes({.returnBy = " 1.3."})));
  EXPECT_TRUE(anyDue(LoanBytes({.borrowedOn = "20.12.2022", .returnBy = "20.3."})))
      << "20.3.2023, the first after the borrowing, not 20.3.2024";
}

}  // namespace
