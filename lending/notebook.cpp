// SPDX-License-Identifier: GPL-3.0-or-later
#include "lending/notebook.h"

namespace lending {

namespace {

using forms::Align;
using forms::Kind;

// clang-format off
screens::ScreenTables Tables() {
  screens::ScreenTables t;
  t.form = {.name = "Zapis", .caption = "                     Zápisník", .rect = {0, 0, 4200, 5415}, .back = "#C0FFFF", .maxButton = false};
  t.controls = {
    {.kind = Kind::Label,   .name = "Label1", .rect = {2640, 120, 1095, 255}, .caption = "Strana čís", .back = "#C0C0FF", .align = Align::Center},
    {.kind = Kind::Label,   .name = "Label2", .rect = {3720, 120, 495, 255},  .align = Align::Center},
    {.kind = Kind::TextBox, .name = "Text1",  .rect = {120, 480, 3975, 4455}, .multiLine = true},
  };
  screens::AddPagingBar(t.controls, {.top = 5040, .firstLeft = 600, .previousLeft = 840, .listingLeft = 1680, .nextLeft = 2520, .lastLeft = 3360,
                                     .listingLabel = "Label3", .arrowWidth = 855, .listingWidth = 855, .previousBack = "#C0C0FF",
                                     .listingBorder = forms::Border::Single});
  t.menus = screens::PagesMenu("Přidej", "Line1");
  t.tabOrder = {"Text1", "Command1", "Command2", "Command3", "Command4"};
  return t;
}
// clang-format on

screens::PageSetup Setup(records::CatalogueFiles& files) {
  screens::PageSetup setup = screens::SetupFor(files.notes());
  setup.fields = screens::BoxesOf(records::kNotes, 1);
  setup.pageNumberLabel = QStringLiteral("Label2");
  setup.focusAfterPaging = setup.focusAfterAdd = QStringLiteral("Text1");
  return setup;  // "Z" and "K" leave the focus where it is
}

}  // namespace

Notebook::Notebook(records::CatalogueFiles& files) : PageScreen(Tables(), Setup(files)) {}

}  // namespace lending
