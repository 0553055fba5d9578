// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The audio cassettes: one cassette a page in "Audio.dat", its author, title and the ten
// tracks of each side.

#include "records/catalogue_files.h"
#include "screens/track_screen.h"

namespace screens {

class Audio : public TrackScreen {
  Q_OBJECT

 public:
  explicit Audio(records::CatalogueFiles& files);
};

}  // namespace screens
