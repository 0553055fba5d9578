// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The notebook: free text on numbered pages, one page a record, in one large box.

#include "records/catalogue_files.h"
#include "screens/page_screen.h"

namespace lending {

class Zapis : public screens::PageScreen {
  Q_OBJECT

 public:
  explicit Zapis(records::CatalogueFiles& files);
};

}  // namespace lending
