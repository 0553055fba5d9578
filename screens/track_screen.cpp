// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/track_screen.h"

namespace screens {

namespace {

// Completes the caller's PageSetup with the box, label and focus names these screens share, then
// leaves paging and saving to PageScreen. The menu items only combine texts_ with the inherited
// RunSearch and GoToNumber.
constexpr int kBoxes = 22;

}  // namespace

TrackScreen::TrackScreen(const ScreenTables& tables, PageSetup setup, TrackScreenTexts texts)
    : PageScreen(tables, TrackSetup(std::move(setup))), texts_(std::move(texts)) {
  menuItem("miHle").onClick = [this] { miHle_Click(); };
  menuItem("miCis").onClick = [this] { miCis_Click(); };
}

// Static because it builds the base class's argument before the object has any members. makeRecord
// must be set already: one record is made here just to read its schema.
PageSetup TrackScreen::TrackSetup(PageSetup setup) {
  setup.fields = BoxesOf(setup.makeRecord()->schema(), 1);
  setup.pageNumberLabel = QStringLiteral("Label2");
  setup.focusAfterPaging = setup.focusAfterAdd = QStringLiteral("Text1");
  setup.focusAfterEnds = QStringLiteral("Text2");
  return setup;
}

void TrackScreen::miHle_Click() {
  // The range runs from field 0 to field 21, which covers the 22 boxes.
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
