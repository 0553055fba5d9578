// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The screen the windows are placed on, in twips. Tests set its size.

#include "records/center_form.h"

namespace forms {

records::ScreenSize ScreenSizeTwips();
// Replaces the real screen's size; a size of zero goes back to the real screen.
void SetScreenSizeTwips(records::ScreenSize size);

}  // namespace forms
