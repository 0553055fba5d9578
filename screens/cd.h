// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The CDs: one CD a page in "CD.dat", its title, its type of recording and twenty tracks.

#include "screens/track_screen.h"

namespace screens {

class CD : public TrackScreen {
  Q_OBJECT

 public:
  CD();
};

}  // namespace screens
