// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The face the lending register shows beside its titles: sad while a loan is due, smiling when
// none is.

#include <QPixmap>

#include "records/data_folder.h"

namespace lending {

// Read each time from "Face01.ico" (a loan is due) or "Face03.ico" (none is) in the data
// folder; when that file is missing or cannot be read, the program's own drawing of the same
// face, so that the register always shows the state.
QPixmap FacePicture(const records::DataFolder& folder, bool loanDue);

}  // namespace lending
