// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/track_screen.h"

namespace screens {

namespace {

// Boxes are counted from 0, so the last field the text search names is 21.
constexpr int kBoxes = 22;

}  // namespace

// Reads boxes 0 and 1, so the field boxes must already be in `t` when this is called.
void SetTrackFocus(ScreenTables& t) {
  t.focusAfterPaging = t.focusAfterAdd = t.fieldBoxes.at(0);
  t.focusAfterEnds = t.fieldBoxes.at(1);
}

TrackScreen::TrackScreen(const ScreenTables& tables, PageSetup setup, TrackScreenTexts texts)
    : PageScreen(tables, std::move(setup)), texts_(std::move(texts)) {
  // The handles come from the same `tables` the base was built with; `texts` is moved into
  // `texts_`, which both handlers read at each click.
  menuItem(tables.textSearch).onClick = [this] { miHle_Click(); };
  menuItem(tables.numberSearch).onClick = [this] { miCis_Click(); };
}

void TrackScreen::miHle_Click() {
  RunSearch(
      {.catalogueName = texts_.searchName,
       .fields = FieldRange(0, kBoxes - 1),
       .report = {QStringLiteral("Výraz je na záznamu čís.:"), HitReport::Value::PageNumber}});
}

void TrackScreen::miCis_Click() {
  GoToNumber({.catalogueName = texts_.jumpName,
              .prompt = texts_.jumpPrompt,
              .zeroStays = texts_.zeroStays});
}

}  // namespace screens
