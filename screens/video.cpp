// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/video.h"

#include "records/catalogue_files.h"

namespace screens {

namespace {

using forms::Align;
using forms::Kind;
using records::VideoPage;
using records::VideoRow;

constexpr forms::FontChoice kBold{"MS Sans Serif", 9.75, true};
constexpr forms::FontChoice kSymbol{"Symbol", 13.5};

// clang-format off
// The screen's own controls; the grid, the page count and the paging bar follow them.
constexpr forms::ControlLayout kOwnControls[] = {
    {.kind = Kind::Label,   .name = "Label6", .rect = {240, 120, 375, 375},   .caption = "f", .back = "#000000", .fore = "#FFFFFF", .font = kSymbol, .align = Align::Center},
    {.kind = Kind::TextBox, .name = "Text1",  .rect = {2640, 120, 2175, 360}, .back = "#400040", .fore = "#FFC0FF", .font = kBold, .tabStop = false, .accessibleName = "Nadpis"},
    {.kind = Kind::Label,   .name = "Label1", .rect = {5640, 120, 1335, 255}, .caption = " Stránka čís.:", .back = "#FFC0FF", .fore = "#400040", .align = Align::Center},
    {.kind = Kind::Label,   .name = "Label2", .rect = {7080, 120, 495, 255},  .back = "#400040", .fore = "#FFC0FF", .align = Align::Center},
    {.kind = Kind::Label,   .name = "Label3", .rect = {240, 600, 7335, 255},  .caption = " kaz.  záz.   rok                 název                                 žánr ", .back = "#C0FFC0"},
    {.kind = Kind::Label,   .name = "Label4", .rect = {240, 840, 7335, 255},  .caption = " čís.   čís.                 nahrávky - filmu                        poznámky", .back = "#C0FFC0"},
    {.kind = Kind::Line,    .name = "Line1",  .from = {720, 1080},  .to = {720, 600}},
    {.kind = Kind::Line,    .name = "Line2",  .from = {1200, 1080}, .to = {1200, 600}},
    {.kind = Kind::Line,    .name = "Line3",  .from = {1800, 1080}, .to = {1800, 600}},
    {.kind = Kind::Line,    .name = "Line4",  .from = {4440, 1080}, .to = {4440, 600}},
};
// clang-format on

constexpr auto kTitle = forms::HandleIn<forms::TextBox>(kOwnControls, "Text1");
// Label2 has no caption in the layout above; Tables() hands it over as the place for the page
// number.
constexpr auto kPageNumber = forms::HandleIn<forms::Label>(kOwnControls, "Label2");

// Builds the description of the screen in steps: the own controls, then the helpers that add the
// grid, the page count, the paging bar and the menus. The steps depend on each other: the tab
// order needs the grid's handles and those in `t.paging`, so it is put together after both are
// there.
ScreenTables Tables() {
  ScreenTables t;
  // clang-format off
  t.form = {.name = "Video", .caption = "                                        Videokazety", .rect = {210, 1140, 7725, 5175},
            .back = "#FFE0C0", .icon = ":/tamvero/tamvero-icon.svg"};
  // assign() replaces the whole list, so it has to come before the helpers that add controls to
  // it.
  t.controls.assign(std::begin(kOwnControls), std::end(kOwnControls));
  t.pageNumber = kPageNumber;
  // The numbering starts at 2 because Text1 is the title; ten rows of five boxes take the numbers
  // 2 to 51. Each column reaches 15 twips into the next, so that neighbours share a border: 240 +
  // 495 = 735 against a left edge of 720. The lefts from 720 on are also the x positions of Line1
  // to Line4 in the heading, so a column and its line must be moved together.
  const std::vector<BoxHandle> grid = AddGridBoxes(t, {.firstBox = 2, .rows = 10, .lefts = {240, 720, 1200, 1800, 4440}, .widths = {495, 495, 615, 2655, 3135}, .top = 1200});
  // The three parts overlap by 15 twips like the grid's columns: 240 + 1575 = 1815, and the count
  // starts at 1800.
  AddPageCountSentence(t, {.top = 4800,
      .caption = {"Label7", 240, 1575, "#FFC0FF"}, .count = {"Label8", 1800, 495, "#404040", "#FFFFFF"}, .word = {"Label9", 2280, 855, "#FFC0FF"}});
  AddPagingBar(t, {.top = 4800, .firstLeft = 3840, .previousLeft = 4080, .listingLeft = 5160, .nextLeft = 6240, .lastLeft = 7320,
      .listingLabel = "Label5", .listingWidth = 1095, .listingBack = "#404040"});
  // clang-format on
  t.tabOrder = {t.paging.previous, t.paging.next};
  // The grid's 50 boxes come between the two step buttons and the first and last buttons. The
  // title box is left out, in line with its `tabStop = false`.
  AddToTabOrder(t.tabOrder, grid);
  t.tabOrder.insert(t.tabOrder.end(), {t.paging.first, t.paging.last});
  AddPagesMenu(t, "Přidej", "miLine");
  AddSearchesMenu(t, "Hledej", "Hledej text ", "miLine2", "Hledej kazetu číslo");
  // All three cases go to the first box of the first row, unlike the track screens, which tell
  // them apart.
  t.focusAfterPaging = t.focusAfterEnds = t.focusAfterAdd = grid.front();
  return t;
}

}  // namespace

// Everything particular to this catalogue is passed to RowScreen as data. ColumnFields picks whole
// columns out of the page: with ten rows, title and genre give the text search 20 fields, and the
// cassette number gives the number search 10.
Video::Video(records::CatalogueFiles& files)
    : RowScreen(Tables(), SetupFor(files.video()),
                {.title = QStringLiteral("       Videokazety"),
                 .titleBox = kTitle,
                 .text = {.fields = ColumnFields(VideoPage::kRows, VideoPage::kColumns,
                                                 {VideoRow::Title, VideoRow::Genre}),
                          .report = {QStringLiteral("Hledaný výraz je na řádku"),
                                     HitReport::Value::FirstBox}},
                 .number = {.catalogueName = QStringLiteral("  Videokazety"),
                            .prompt = QStringLiteral(" Zadej číslo kazety !"),
                            .fields = ColumnFields(VideoPage::kRows, VideoPage::kColumns,
                                                   {VideoRow::CassetteNumber})}}) {}

}  // namespace screens
