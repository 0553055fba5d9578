// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/row_screen.h"

namespace screens {

// Adds to the paging screen a title, filled in before the file is opened, and two menu searches,
// by text and by number, which both run through RunSearch().
RowScreen::RowScreen(const ScreenTables& tables, PageSetup setup, RowScreenSearches searches)
    : PageScreen(tables, std::move(setup)), searches_(std::move(searches)) {
  menuItem(tables.textSearch).onClick = [this] { miHle_Click(); };
  menuItem(tables.numberSearch).onClick = [this] { miCis_Click(); };
}

void RowScreen::beforeOpening() {
  textBox(searches_.titleBox).setText(searches_.title);
}

void RowScreen::miHle_Click() {
  PageSearch search = searches_.text;
  // The name goes into a copy, so searches_ keeps it empty and the title box is read anew each
  // time.
  if (search.catalogueName.isEmpty()) search.catalogueName = textBox(searches_.titleBox).text();
  RunSearch(search);
}

void RowScreen::miCis_Click() {
  RunSearch(searches_.number);
}

}  // namespace screens
