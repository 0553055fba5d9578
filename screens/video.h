// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The video cassettes: ten cassette rows a page in "Video.dat", a search of titles and genres
// and a search of the cassette numbers.

#include "records/catalogue_files.h"
#include "screens/row_screen.h"

namespace screens {

class Video : public RowScreen {
  Q_OBJECT

 public:
  explicit Video(records::CatalogueFiles& files);
};

}  // namespace screens
