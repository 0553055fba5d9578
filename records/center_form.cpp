// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/center_form.h"

namespace records {

// Halves the width and height that the window leaves free and moves it to that point.
void CenterForm(Positionable& window, ScreenSize screen) {
  const double left = (screen.widthTwips - window.widthTwips()) / 2;
  const double top = (screen.heightTwips - window.heightTwips()) / 2;
  window.moveTo(left, top);
}

}  // namespace records
