// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tables of the five book section windows: one layout and each section's differences.

#include <vector>

#include "screens/page_layout.h"

namespace screens {

struct BookSectionTables : ScreenTables {
  BoxHandle nameBox;  // the section's name
  QString endText;    // what the search dialog says when the scan is done
};

const BookSectionTables& BookSectionLayout(int section);

}  // namespace screens
