// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Return dates of the lending register, read as Czech users write them. The boxes take any text;
// only a text that is a valid date can make a loan due.

#include <QStringView>
#include <chrono>
#include <optional>

namespace records {

using Date = std::chrono::year_month_day;

// Reads "d.m.yyyy", "dd.mm.yyyy", "d. m. yyyy" (blanks after the dots), "d.m.yy" (the year
// 20yy) and ISO "yyyy-mm-dd", blanks around the text ignored. A date written without a year
// ("d.m." or "d. m.") is the first such day on or after `yearlessFrom` when that is given, else
// the day in `currentYear`. Nothing for a text that is no valid date ("31.2.2024", "po
// prázdninách").
std::optional<Date> ReadDate(QStringView text, std::optional<Date> yearlessFrom,
                             std::chrono::year currentYear);

// The return date of a loan as the watch reads it: the return date read as above, with the date
// of borrowing (when that is a date with its year) as the start for a return date without a year.
// Nothing when the return date is no date.
std::optional<Date> ReturnDateOf(QStringView returnDate, QStringView borrowedOn, Date today);

// Whether a loan is due on `today`: its return date, read as above with the date of borrowing
// (when that is a date with its year) as the start for a return date without a year, lies
// before today.
bool IsDue(QStringView returnDate, QStringView borrowedOn, Date today);

}  // namespace records
