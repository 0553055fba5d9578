// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The notebook: free text on numbered pages, one page a record, in one large box.

#include "records/catalogue_files.h"
#include "screens/page_screen.h"

namespace lending {

class Notebook : public screens::PageScreen {
  Q_OBJECT

 public:
  explicit Notebook(records::CatalogueFiles& files);
};

}  // namespace lending
