// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/return_date.h"

namespace records {

namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;

// The parts of a written date; a missing year is 0.
struct Written {
  // The numbers as typed, not yet checked against the calendar: "31.2.2024" gets this far and
  // fails only at the ok() test in ReadDate.
  int dayNumber = 0;
  int monthNumber = 0;
  int yearNumber = 0;
  bool hasYear = false;
};

// A cursor that moves only forward. A failed take() stays put, but a failed number() has already
// passed its digits, so each written form starts with a Reader of its own.
class Reader {
 public:
  explicit Reader(QStringView text) : text_(text) {}
  bool atEnd() const { return at_ == text_.size(); }
  bool take(QChar c) {
    if (atEnd() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  void skipBlanks() {
    while (take(u' ')) {
    }
  }
  // A number of `fewest` to `most` digits; how many were read goes to `digits`.
  std::optional<int> number(int fewest, int most, int* digits = nullptr) {
    int value = 0;
    int count = 0;
    // Stops after `most` digits and leaves any further one unread, so in "123.4.2024" the 3 is met
    // by take(u'.') and the text is refused.
    while (count < most && !atEnd() && text_[at_] >= u'0' && text_[at_] <= u'9') {
      value = value * 10 + (text_[at_].unicode() - u'0');
      ++at_;
      ++count;
    }
    if (digits != nullptr) *digits = count;
    if (count < fewest) return std::nullopt;
    return value;
  }

 private:
  QStringView text_;
  qsizetype at_ = 0;
};

std::optional<Written> ReadIso(QStringView text) {
  Reader r(text);
  const auto y = r.number(4, 4);
  if (!y || !r.take(u'-')) return std::nullopt;
  const auto m = r.number(1, 2);
  if (!m || !r.take(u'-')) return std::nullopt;
  const auto d = r.number(1, 2);
  if (!d || !r.atEnd()) return std::nullopt;
  return Written{*d, *m, *y, true};
}

std::optional<Written> ReadCzech(QStringView text) {
  Reader r(text);
  const auto d = r.number(1, 2);
  if (!d || !r.take(u'.')) return std::nullopt;
  r.skipBlanks();
  const auto m = r.number(1, 2);
  if (!m || !r.take(u'.')) return std::nullopt;
  r.skipBlanks();
  // The second dot is required even without a year: "24.12." is read, "24.12" is not.
  if (r.atEnd()) return Written{*d, *m, 0, false};
  int digits = 0;
  const auto y = r.number(2, 4, &digits);
  if (!y || digits == 3 || !r.atEnd()) return std::nullopt;
  // The count of digits decides, not the value: "24" becomes 2024, while "0024" stays the year 24.
  return Written{*d, *m, digits == 2 ? 2000 + *y : *y, true};
}

// Builds the date unchecked; callers must ask ok() before using it.
Date Make(int y, int m, int d) {
  return Date{year{y}, month{unsigned(m)}, day{unsigned(d)}};
}

// The first day `d`.`m`. on or after `from`; a 29 February may lie up to eight years on.
std::optional<Date> FirstOnOrAfter(int m, int d, Date from) {
  // Eight years are needed around a century without a leap day: from 1.3.2096 the next 29 February
  // is in 2104.
  for (int y = int(from.year()); y <= int(from.year()) + 8; ++y) {
    const Date date = Make(y, m, d);
    if (date.ok() && date >= from) return date;
  }
  return std::nullopt;
}

std::optional<Written> Parse(QStringView text) {
  text = text.trimmed();
  if (std::optional<Written> iso = ReadIso(text)) return iso;
  return ReadCzech(text);
}

}  // namespace

std::optional<Date> ReadDate(QStringView text, std::optional<Date> yearlessFrom, year currentYear) {
  const std::optional<Written> written = Parse(text);
  if (!written) return std::nullopt;
  if (!written->hasYear && yearlessFrom)
    return FirstOnOrAfter(written->monthNumber, written->dayNumber, *yearlessFrom);
  const int y = written->hasYear ? written->yearNumber : int(currentYear);
  const Date date = Make(y, written->monthNumber, written->dayNumber);
  if (!date.ok()) return std::nullopt;
  return date;
}

std::optional<Date> ReturnDateOf(QStringView returnDate, QStringView borrowedOn, Date today) {
  std::optional<Date> from;
  // Borrowed on "20.12.2024", a return date "5.1." becomes 5.1.2025. If the borrowing date has no
  // year or is no valid day, `from` stays empty and "5.1." falls in today's year.
  if (const std::optional<Written> borrowed = Parse(borrowedOn); borrowed && borrowed->hasYear)
    from = ReadDate(borrowedOn, std::nullopt, today.year());
  return ReadDate(returnDate, from, today.year());
}

bool IsDue(QStringView returnDate, QStringView borrowedOn, Date today) {
  const std::optional<Date> due = ReturnDateOf(returnDate, borrowedOn, today);
  // A loan to be returned today is not due yet, and an unreadable return date gives false.
  return due && *due < today;
}

}  // namespace records
