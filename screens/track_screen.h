// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A screen that shows one record a page with 22 boxes (two header boxes and twenty tracks), its
// page number being the record's number: the audio cassettes and the CDs. Its text search looks
// in every box and reports the record's number; its number command jumps to a record.

#include "screens/page_screen.h"

namespace screens {

struct TrackScreenTexts {
  QString searchName;  // the catalogue as the dialog shows it for the text search
  QString jumpName;    // .. and for the jump to a number
  QString jumpPrompt;
  bool zeroStays;  // 0 typed for the jump leaves the record on screen
};

// Where such a screen puts the focus: into the first box of the record after paging and
// "Přidej", into the second after "Z" and "K".
void SetTrackFocus(ScreenTables& tables);

class TrackScreen : public PageScreen {
  Q_OBJECT

 public:
  TrackScreen(const ScreenTables& tables, PageSetup setup, TrackScreenTexts texts);

 private:
  void miHle_Click();
  void miCis_Click();

  TrackScreenTexts texts_;
};

}  // namespace screens
