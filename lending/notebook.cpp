// SPDX-License-Identifier: GPL-3.0-or-later
#include "lending/notebook.h"

namespace lending {

namespace {

using forms::Align;
using forms::Kind;

// clang-format off
// The notebook's own controls; the paging bar follows them.
constexpr forms::ControlLayout kOwnControls[] = {
  {.kind = Kind::Label,   .name = "Label1", .rect = {2640, 120, 1095, 255}, .caption = "Strana čís", .back = "#C0C0FF", .align = Align::Center},
  {.kind = Kind::Label,   .name = "Label2", .rect = {3720, 120, 495, 255},  .align = Align::Center},
  {.kind = Kind::TextBox, .name = "Text1",  .rect = {120, 480, 3975, 4455}, .multiLine = true},
};
// clang-format on

constexpr auto kNote = forms::HandleIn<forms::TextBox>(kOwnControls, "Text1");
constexpr auto kPageNumber = forms::HandleIn<forms::Label>(kOwnControls, "Label2");

// clang-format off
screens::ScreenTables Tables() {
  screens::ScreenTables t;
  t.form = {.name = "Zapis", .caption = "                     Zápisník", .rect = {0, 0, 4200, 5415}, .back = "#C0FFFF", .maxButton = false};
  // The notebook's own controls go in first, in the order of kOwnControls, from which the two
  // handles above are taken; the paging bar is added behind them.
  t.controls.assign(std::begin(kOwnControls), std::end(kOwnControls));
  t.fieldBoxes = {kNote};
  t.pageNumber = kPageNumber;
  // Neighbours overlap by 15: the previous arrow ends at 840 + 855 = 1695 while the listing starts
  // at 1680, and the listing ends at 2535 while the next arrow starts at 2520. A new width
  // therefore means new left positions.
  screens::AddPagingBar(t, {.top = 5040, .firstLeft = 600, .previousLeft = 840, .listingLeft = 1680, .nextLeft = 2520, .lastLeft = 3360,
                                     .listingLabel = "Label3", .arrowWidth = 855, .listingWidth = 855, .previousBack = "#C0C0FF",
                                     .listingBorder = forms::Border::Single});
  screens::AddPagesMenu(t, "Přidej", "Line1");
  // Reads t.paging, so it must come after AddPagingBar().
  t.tabOrder = {kNote, t.paging.previous, t.paging.next, t.paging.first, t.paging.last};
  t.focusAfterPaging = t.focusAfterAdd = kNote;  // "Z" and "K" leave the focus where it is
  return t;
}
// clang-format on

}  // namespace

// The temporary tables are needed only while the base class is built, as nothing is connected here
// afterwards.
Notebook::Notebook(records::CatalogueFiles& files)
    : PageScreen(Tables(), screens::SetupFor(files.notes())) {}

}  // namespace lending
