// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 1 while the lending register's return-date check has found a due loan, else 0. Written only
// by that check; the main window's lending indicator blinks while it is 1.

#include <cstdint>

namespace shell {
inline std::int16_t overdueFlag = 0;
}
