// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/audio.h"

#include "records/catalogue_files.h"

namespace screens {

namespace {

using forms::Align;
using forms::Kind;

// Describes the cassette window as data and leaves its behaviour to TrackScreen. The fixed
// controls stand in a compile-time table, with handles looked up in it by name. Tables copies
// them, adds the track boxes, the footer, the tab order and the menus, and the constructor passes
// the result to the base class. Boxes and paging bar have to be added before the tab order, which
// uses their handles.
constexpr forms::FontChoice kBold{"MS Sans Serif", 9.75, true};

// clang-format off
// The screen's own controls; the tracks of side A and B, the page count and the paging bar
// follow them.
constexpr forms::ControlLayout kOwnControls[] = {
    {.kind = Kind::Label,   .name = "Label5", .rect = {120, 120, 855, 255},   .caption = "Autor", .back = "#C0C0FF", .align = Align::Center},
    {.kind = Kind::TextBox, .name = "Text1",  .rect = {1080, 120, 2415, 360}, .back = "#FFFFE0", .fore = "#000000", .font = kBold},
    {.kind = Kind::Label,   .name = "Label6", .rect = {4080, 120, 975, 255},  .caption = "Název", .back = "#C0C0FF", .align = Align::Center},
    {.kind = Kind::TextBox, .name = "Text2",  .rect = {5160, 120, 2415, 360}, .back = "#FFFFE0", .fore = "#000000", .font = kBold},
    {.kind = Kind::Label,   .name = "Label4", .rect = {1440, 720, 1095, 255}, .caption = "strana   A", .back = "#804000", .fore = "#FFFFE0", .align = Align::Center},
    {.kind = Kind::Label,   .name = "Label1", .rect = {3000, 720, 1335, 255}, .caption = " Kazeta čís.:", .back = "#FFFFE0", .fore = "#000000", .align = Align::Center},
    {.kind = Kind::Label,   .name = "Label2", .rect = {4320, 720, 495, 255},  .back = "#FFE0C0", .fore = "#000000", .align = Align::Center},
    {.kind = Kind::Label,   .name = "Label3", .rect = {5400, 720, 1215, 255}, .caption = "strana  B", .back = "#800000", .fore = "#FFFFE0", .align = Align::Center},
};
// clang-format on

constexpr auto kAuthor = forms::HandleIn<forms::TextBox>(kOwnControls, "Text1");
constexpr auto kTitle = forms::HandleIn<forms::TextBox>(kOwnControls, "Text2");
// This label has no caption in the table; it is handed over below as the place for the page
// number.
constexpr auto kPageNumber = forms::HandleIn<forms::Label>(kOwnControls, "Label2");

ScreenTables Tables() {
  ScreenTables t;
  // clang-format off
  t.form = {.name = "Audio", .caption = "                                                   Audio", .rect = {270, 1140, 7740, 5025},
            .back = "#C0FFFF", .icon = ":/tamvero/tamvero-icon.svg"};
  t.controls.assign(std::begin(kOwnControls), std::end(kOwnControls));
  // The two boxes above the tracks, author first and title second.
  t.fieldBoxes = {kAuthor, kTitle};
  t.pageNumber = kPageNumber;
  // Gives every track box the same background, whatever its row or column.
  auto white = [](forms::ControlLayout& box, int, int) { box.back = "#FFFFFF"; };
  // Text1 and Text2 are taken by the author and title, so the numbering goes on at 3. One column
  // of ten rows uses 3 to 12, which is why side B starts at 13; changing the row count here means
  // moving that start too.
  const std::vector<BoxHandle> sideA = AddGridBoxes(t, {.firstBox = 3, .rows = 10, .lefts = {240}, .widths = {3255}, .top = 1080}, white);
  const std::vector<BoxHandle> sideB = AddGridBoxes(t, {.firstBox = 13, .rows = 10, .lefts = {4200}, .widths = {3375}, .top = 1080}, white);
  // Neighbouring parts overlap by 15 twips: the caption ends at 240 + 1575 = 1815 and the count
  // starts at 1800. Moving one part means adjusting the next.
  AddPageCountSentence(t, {.top = 4680,
      .caption = {"Label8", 240, 1575, "#FFFFE0", "#000000"}, .count = {"Label9", 1800, 495, "#FFC0C0"}, .word = {"Label10", 2280, 975, "#FFFFE0"}});
  AddPagingBar(t, {.top = 4680, .firstLeft = 4200, .previousLeft = 4440, .listingLeft = 5400, .nextLeft = 6360, .lastLeft = 7320,
      .listingLabel = "Label7", .arrowWidth = 975});
  // clang-format on
  // The author, the last track of side B, the title, then the tracks from the first on.
  t.tabOrder = {kAuthor, sideB.back(), kTitle};
  AddToTabOrder(t.tabOrder, sideA);
  // Side B goes in without its last box, which already stands second in the order; of ten boxes
  // nine are added here.
  AddToTabOrder(t.tabOrder, {sideB.begin(), sideB.end() - 1});
  // These handles come from `t.paging`, so the paging bar has to be added first.
  t.tabOrder.insert(t.tabOrder.end(),
                    {t.paging.previous, t.paging.next, t.paging.first, t.paging.last});
  AddPagesMenu(t, "Přidej", "miLine2");
  AddSearchesMenu(t, "Hledej ", "Hledej text", "miLine", "Hledej kazetu číslo");
  SetTrackFocus(t);
  return t;
}

}  // namespace

// The setup is made from the audio catalogue of `files`; the texts name the catalogue in the
// search and jump dialogs.
Audio::Audio(records::CatalogueFiles& files)
    : TrackScreen(Tables(), SetupFor(files.audio()),
                  {.searchName = QStringLiteral(" Audiokazety"),
                   .jumpName = QStringLiteral("  Audiokazety"),
                   .jumpPrompt = QStringLiteral(" Zadej číslo kazety !"),
                   .zeroStays = false}) {}

}  // namespace screens
