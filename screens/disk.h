// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The diskettes: ten diskette rows a page in "Disk.dat", a search of names and contents and a
// search of the diskette numbers. Editing the title box marks the page changed too.

#include "records/catalogue_files.h"
#include "screens/row_screen.h"

namespace screens {

class Disk : public RowScreen {
  Q_OBJECT

 public:
  explicit Disk(records::CatalogueFiles& files);
};

}  // namespace screens
