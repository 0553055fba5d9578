// SPDX-License-Identifier: GPL-3.0-or-later
// Reading return dates as Czech users write them, and when a loan is due.
#include "records/return_date.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

using namespace std::chrono;

// Each row gives the two texts as the boxes would hold them, the day to judge on and the answer.
// Text that cannot be read as a date makes a loan not due.
TEST(ReturnDate, DueWhenTheDateLiesBeforeToday) {
  struct Case {
    const char* returnDate;
    const char* borrowedOn;
    year_month_day today;
    bool due;
  };
  const year_month_day mid = 2024y / March / 15d;
  // For a date without a year the borrowing decides. On 10.1.2024 "28.12." alone means 28.12.2024,
  // still to come; borrowed on 20.12.2023 it means 28.12.2023 and is due. "31.4." exists in no
  // year, so looking for the next such day has to end without one.
  const Case cases[] = {
      {"14.3.2024", "", mid, true},
      {"15.3.2024", "", mid, false},  // due only from the next day
      {"16.03.2024", "", mid, false},
      {"01.03.2024", "", mid, true},
      {"1. 3. 2024", "", mid, true},
      {"  1.3.2024  ", "", mid, true},
      {"14.3.24", "", mid, true},  // two-digit years are 20yy
      {"14.3.99", "", mid, false},
      {"2024-03-14", "", mid, true},
      {"2024-03-16", "", mid, false},
      {"29.2.2024", "", 2024y / March / 1d, true},  // a leap year
      {"29.2.2023", "", 2024y / March / 1d, false},
      {"31.2.2024", "", mid, false},
      {"0.3.2024", "", mid, false},
      {"1.13.2024", "", mid, false},
      {"1.3.024", "", mid, false},
      {"1.3.2024x", "", mid, false},
      {"1/3/2024", "", mid, false},
      {"po prázdninách", "", mid, false},
      {"", "", mid, false},
      // Without a year: in the current year, or the first such day after the borrowing.
      {"1.3.", "", mid, true},
      {"1. 3.", "", mid, true},
      {"28.12.", "", 2024y / January / 10d, false},
      {"28.12.", "20.12.2023", 2024y / January / 10d, true},
      {"28.12.", "po prázdninách", 2024y / January / 10d, false},
      {"28.12.", "20.12.", 2024y / January / 10d, false},   // a borrowing without its year
      {"10.1.", "20.12.2023", 2025y / January / 5d, true},  // 10.1.2024, not 10.1.2025
      {"10.1.", "", 2025y / January / 5d, false},
      {"29.2.", "", 2025y / March / 10d, false},
      {"29.2.", "1.2.2024", 2024y / March / 1d, true},
      {"29.2.", "1.3.2024", 2025y / March / 10d, false},  // 29.2.2028
      {"31.4.", "1.3.2024", 2025y / March / 10d, false},
  };
  for (const Case& c : cases) {
    // Names the row in a failure's message, since the expectation below is the same line for all
    // of them.
    SCOPED_TRACE(testing::Message() << '"' << c.returnDate << "\" borrowed \"" << c.borrowedOn
                                    << "\" on " << int(c.today.year()) << '-'
                                    << unsigned(c.today.month()) << '-' << unsigned(c.today.day()));
    EXPECT_EQ(
        records::IsDue(QString::fromUtf8(c.returnDate), QString::fromUtf8(c.borrowedOn), c.today),
        c.due);
  }
}

TEST(ReturnDate, ReadsTheDayItsTextNames) {
  // A year in the text wins over the current year passed last.
  EXPECT_EQ(records::ReadDate(u"7. 9. 24", std::nullopt, 2030y), 2024y / September / 7d);
  EXPECT_EQ(records::ReadDate(u"7.9.", std::nullopt, 2030y), 2030y / September / 7d);
  // With a borrowing date the current year plays no part: 7.9. lies before 8.9.2030 in that year,
  // so the answer is 2031 even though 2000 is passed.
  EXPECT_EQ(records::ReadDate(u"7.9.", 2030y / September / 8d, 2000y), 2031y / September / 7d);
  EXPECT_EQ(records::ReadDate(u"2024-9-7", std::nullopt, 2030y), 2024y / September / 7d);
  // The dot that ends "7.9." belongs to the month; one after the year makes the text unreadable.
  EXPECT_EQ(records::ReadDate(u"7.9.2024.", std::nullopt, 2030y), std::nullopt);
}

}  // namespace
