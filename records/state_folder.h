// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own folder for what it keeps outside the data folder.

#include <QString>

namespace records {

// "tamvero" in the user's state folder: $XDG_STATE_HOME/tamvero, or ~/.local/state/tamvero when
// XDG_STATE_HOME is not an absolute path. Nothing is made here; who keeps something there makes
// the folder.
QString ProgramStateFolder();

}  // namespace records
