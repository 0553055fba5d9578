// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A screen of ten rows a page under a title box, with a text search and a search of its number
// column: the video cassettes and the diskettes.

#include "screens/page_screen.h"

namespace screens {

struct RowScreenSearches {
  QString title;  // what the title box shows when the screen opens
  BoxHandle titleBox;
  // A search without a catalogue name gives the dialog the title box's text of the moment.
  PageSearch text;
  PageSearch number;
};

class RowScreen : public PageScreen {
  Q_OBJECT

 public:
  RowScreen(const ScreenTables& tables, PageSetup setup, RowScreenSearches searches);

 protected:
  void beforeOpening() override;

 private:
  void miHle_Click();
  void miCis_Click();

  RowScreenSearches searches_;
};

}  // namespace screens
