// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the main window's sixth and seventh buttons open, and the register's loading at start-up
// and unloading at the end.

namespace lending {

void ConnectMainWindow();

}  // namespace lending
