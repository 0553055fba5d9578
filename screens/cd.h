// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The CDs: one CD a page in "CD.dat", its title, its type of recording and twenty tracks.

#include "records/catalogue_files.h"
#include "screens/track_screen.h"

namespace screens {

class CD : public TrackScreen {
  Q_OBJECT

 public:
  explicit CD(records::CatalogueFiles& files);
};

}  // namespace screens
