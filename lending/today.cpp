// SPDX-License-Identifier: GPL-3.0-or-later
#include "lending/today.h"

#include <QDate>

namespace lending {

namespace {

// Today() returns the date held in one optional shared by the whole process, or the local system
// date while it is empty; SetToday() writes that same optional, reached through SetDate().
std::optional<std::chrono::year_month_day>& SetDate() {
  static std::optional<std::chrono::year_month_day> date;
  return date;
}

}  // namespace

std::chrono::year_month_day Today() {
  if (SetDate()) return *SetDate();
  const QDate local = QDate::currentDate();
  return std::chrono::year{local.year()} / std::chrono::month{unsigned(local.month())} /
         std::chrono::day{unsigned(local.day())};
}

void SetToday(std::optional<std::chrono::year_month_day> date) {
  SetDate() = date;
}

}  // namespace lending
