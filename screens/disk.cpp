// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/disk.h"

#include "records/catalogue_files.h"

namespace screens {

namespace {

using forms::Align;
using forms::Border;
using forms::Kind;
using records::DiskPage;
using records::DiskRow;

// Builds a paged screen of ten rows with three boxes each, under a title box. One function
// assembles the layout tables, another the page setup, and the constructor hands both to the row
// screen together with the fields its two searches test. The shared layout helpers append to the
// same tables, so the order of their calls decides the order of controls and menus.
constexpr forms::FontChoice kBold{"MS Sans Serif", 9.75, true};

// clang-format off
// The screen's own controls; the grid, the page count and the paging bar follow them.
constexpr forms::ControlLayout kOwnControls[] = {
    {.kind = Kind::TextBox, .name = "Text1",  .rect = {2760, 240, 2055, 375}, .back = "#0000C0", .fore = "#FFFFE0", .font = kBold, .accessibleName = "Nadpis"},
    {.kind = Kind::Label,   .name = "Label1", .rect = {5640, 120, 1335, 255}, .caption = "Stránka čís.:", .back = "#C0FFFF", .align = Align::Center},
    {.kind = Kind::Label,   .name = "Label2", .rect = {6960, 120, 615, 255},  .back = "#0000C0", .fore = "#FFFFE0", .align = Align::Center},
    {.kind = Kind::Label,   .name = "Label3", .rect = {240, 840, 615, 255},   .caption = "Číslo", .back = "#C0FFFF", .align = Align::Center, .border = Border::Single},
    {.kind = Kind::Label,   .name = "Label4", .rect = {840, 840, 1455, 255},  .caption = "Název", .back = "#C0FFFF", .align = Align::Center, .border = Border::Single},
    {.kind = Kind::Label,   .name = "Label9", .rect = {2280, 840, 5415, 255}, .caption = "Obsah", .back = "#C0FFFF", .align = Align::Center, .border = Border::Single},
};
// clang-format on

constexpr auto kTitle = forms::HandleIn<forms::TextBox>(kOwnControls, "Text1");
constexpr auto kPageNumber = forms::HandleIn<forms::Label>(kOwnControls, "Label2");

ScreenTables Tables() {
  ScreenTables t;
  // clang-format off
  t.form = {.name = "Disk", .caption = "                                      Diskety", .rect = {195, 1125, 7770, 5400},
            .back = "#C0C000", .icon = ":/tamvero/tamvero-icon.svg"};
  t.controls.assign(std::begin(kOwnControls), std::end(kOwnControls));
  t.pageNumber = kPageNumber;
  // Rows 1 to 8 are white; rows 9 and 10 keep the boxes' own colours.
  const std::vector<BoxHandle> grid = AddGridBoxes(t, {.firstBox = 2, .rows = 10, .lefts = {240, 840, 2280}, .widths = {615, 1455, 5415}, .top = 1320},
               [](forms::ControlLayout& box, int row, int) { if (row < 8) box.back = "#FFFFFF"; });
  AddPageCountSentence(t, {.top = 5040,
      .caption = {"Label6", 240, 1575, "#C0FFFF"}, .count = {"Label7", 1800, 615, "#FFC0C0"}, .word = {"Label8", 2400, 855, "#C0FFFF"}});
  AddPagingBar(t, {.top = 5040, .firstLeft = 4080, .previousLeft = 4320, .listingLeft = 5400, .nextLeft = 6360, .lastLeft = 7440,
      .listingLabel = "Label5"});
  // clang-format on
  // The title, the name and contents of row 1, its number, then row by row, with "<<<" and
  // ">>>" after row 4.
  t.tabOrder = {kTitle, grid[1], grid[2], grid[0]};
  // Handles 3 to 11 are rows 2 to 4; the end of the range is exclusive, so the next range starts
  // at 12 and takes rows 5 to 10. A change in the number of columns has to move both bounds.
  AddToTabOrder(t.tabOrder, {grid.begin() + 3, grid.begin() + 12});
  t.tabOrder.insert(t.tabOrder.end(), {t.paging.previous, t.paging.next});
  AddToTabOrder(t.tabOrder, {grid.begin() + 12, grid.end()});
  t.tabOrder.insert(t.tabOrder.end(), {t.paging.first, t.paging.last});
  // The pages menu is added before the searches, which sets their order in the menu lines. The two
  // separators need names of their own, hence "miLine" and "miLine2".
  AddPagesMenu(t, "Přidej", "miLine");
  AddSearchesMenu(t, "Hledej", "Hledej text", "miLine2", "Hledej stránku");
  t.focusAfterPaging = t.focusAfterAdd = kTitle;
  // The first handle is Text2, the number box of row 1, whereas "<<<", ">>>" and adding a page
  // lead to the title.
  t.focusAfterEnds = grid.front();
  return t;
}

PageSetup Setup(records::CatalogueFiles& files) {
  PageSetup setup = SetupFor(files.disks());
  // The title is not among the field boxes, which here come from the grid alone, so it has to be
  // listed separately for an edit in it to count as a change of the page.
  setup.alsoChangesPage = {kTitle};
  return setup;
}

}  // namespace

// The text search tests name, then contents, of one row before it goes on to the next; the number
// search tests the number column alone.
Disk::Disk(records::CatalogueFiles& files)
    : RowScreen(Tables(), Setup(files),
                {.title = QStringLiteral("    Diskety"),
                 .titleBox = kTitle,
                 .text = {.catalogueName = QStringLiteral(" Diskety"),
                          .fields = ColumnFields(DiskPage::kRows, DiskPage::kColumns,
                                                 {DiskRow::Name, DiskRow::Contents}),
                          .report = {QStringLiteral("Výraz je na záznamu čís.:"),
                                     HitReport::Value::PageNumber}},
                 .number = {.catalogueName = QStringLiteral("  Diskety"),
                            .prompt = QStringLiteral(" Zadej číslo diskety !"),
                            .fields = ColumnFields(DiskPage::kRows, DiskPage::kColumns,
                                                   {DiskRow::Number})}}) {}

}  // namespace screens
