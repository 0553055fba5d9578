// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The audio cassettes: one cassette a page in "Audio.dat", its author, title and the ten
// tracks of each side.

#include "screens/track_screen.h"

namespace screens {

class Audio : public TrackScreen {
  Q_OBJECT

 public:
  Audio();
};

}  // namespace screens
