// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Today's date as the lending register sees it: the system's local date unless a test has set
// another, so that every check of the return dates is deterministic.

#include <chrono>
#include <optional>

namespace lending {

std::chrono::year_month_day Today();
// Makes Today() give `date`; nothing (std::nullopt) goes back to the system's date.
void SetToday(std::optional<std::chrono::year_month_day> date);

}  // namespace lending
