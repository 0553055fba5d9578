// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/cd.h"

#include "records/catalogue_files.h"

namespace screens {

namespace {

using forms::Align;
using forms::Kind;

// Builds the control tables of the CD screen and passes them to TrackScreen, whose constructor
// takes them together with the setup for the CD file. The controls written out by hand are the
// page number, the title and the type of recording. Tables() copies these in, then adds the
// generated track boxes, page count, paging bar and menus. The constructor at the end supplies the
// wording for the search and jump dialogs.
constexpr forms::FontChoice kBold{"MS Sans Serif", 9.75, true};

// clang-format off
// The screen's own controls; the twenty tracks, the page count and the paging bar follow them.
constexpr forms::ControlLayout kOwnControls[] = {
    {.kind = Kind::Label,   .name = "Label1", .rect = {5880, 120, 735, 255},  .caption = "CD čís", .back = "#FFE0C0", .fore = "#800080", .align = Align::Center},
    {.kind = Kind::Label,   .name = "Label2", .rect = {6840, 120, 615, 255},  .back = "#800080", .fore = "#FFC0C0"},
    {.kind = Kind::Label,   .name = "Label3", .rect = {120, 480, 855, 255},   .caption = "Název", .back = "#FFE0C0", .fore = "#800080", .align = Align::Center},
    {.kind = Kind::TextBox, .name = "Text1",  .rect = {1080, 480, 2415, 360}, .back = "#800080", .fore = "#C0FFC0", .font = kBold},
    {.kind = Kind::Label,   .name = "Label4", .rect = {3840, 480, 1215, 255}, .caption = "Typ záznamu", .back = "#FFE0C0", .fore = "#800080", .align = Align::Center},
    {.kind = Kind::TextBox, .name = "Text2",  .rect = {5160, 480, 2415, 360}, .back = "#800080", .fore = "#C0FFC0", .font = kBold},
};
// clang-format on

constexpr auto kTitle = forms::HandleIn<forms::TextBox>(kOwnControls, "Text1");
constexpr auto kRecordKind = forms::HandleIn<forms::TextBox>(kOwnControls, "Text2");
constexpr auto kPageNumber = forms::HandleIn<forms::Label>(kOwnControls, "Label2");

ScreenTables Tables() {
  ScreenTables t;
  // clang-format off
  t.form = {.name = "CD", .caption = "CD", .rect = {255, 1155, 7755, 4995}, .back = "#C0C000"};
  // The handles above were looked up by name in kOwnControls, so this same array has to become
  // part of the form for them to lead to its controls.
  t.controls.assign(std::begin(kOwnControls), std::end(kOwnControls));
  t.fieldBoxes = {kTitle, kRecordKind};
  t.pageNumber = kPageNumber;
  // Two columns of ten make the twenty tracks. Boxes 3 to 12 stand on the left and 13 to 22 on the
  // right; numbering starts at 3 because Text1 and Text2 are already taken.
  AddGridBoxes(t, {.firstBox = 3, .rows = 10, .lefts = {240}, .widths = {3375}, .top = 960});
  AddGridBoxes(t, {.firstBox = 13, .rows = 10, .lefts = {4200}, .widths = {3375}, .top = 960});
  AddPageCountSentence(t, {.top = 4680,
      .caption = {"Label6", 240, 1575, "#FFE0C0", "#000000"}, .count = {"Label7", 1800, 495, "#C0FFC0"}, .word = {"Label8", 2280, 855, "#FFE0C0"}});
  AddPagingBar(t, {.top = 4680, .firstLeft = 4200, .previousLeft = 4440, .listingLeft = 5400, .nextLeft = 6360, .lastLeft = 7320,
      .listingLabel = "Label5", .arrowWidth = 975});
  // clang-format on
  AddToTabOrder(t.tabOrder, t.fieldBoxes);
  // Previous and next come before first and last here, unlike their places on the bar (first at
  // 4200, previous at 4440). The handles are read from t.paging, so AddPagingBar() has to run
  // earlier.
  t.tabOrder.insert(t.tabOrder.end(),
                    {t.paging.previous, t.paging.next, t.paging.first, t.paging.last});
  AddPagesMenu(t, "Přidej", nullptr);
  AddSearchesMenu(t, "Hledej", "Hledej text", "miLine2", "Hledej Cd číslo");
  SetTrackFocus(t);
  return t;
}

}  // namespace

// The tables are needed before the base class exists, so they come from a free function and not
// from a member of CD.
CD::CD(records::CatalogueFiles& files)
    : TrackScreen(Tables(), SetupFor(files.cds()),
                  {.searchName = QStringLiteral(" CD disk"),
                   .jumpName = QStringLiteral("  CD disk"),
                   .jumpPrompt = QStringLiteral(" Zadej číslo CD !"),
                   .zeroStays = true}) {}

}  // namespace screens
