// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/book_section_layout.h"

#include <array>
#include <string_view>

#include "records/record_types.h"

namespace screens {

namespace {

using forms::Align;
using forms::Border;
using forms::ControlLayout;
using forms::Kind;

// Turns one entry of constants per section into the tables of its window. kLooks holds what
// differs, TopRows expands an entry into the ten controls above the grid, and Build copies these
// and adds the footer, the grid, the tab order and the menus. Handles for the name box and the
// page number are found at compile time and serve all five windows, because TopRows gives those
// controls the same names and places. BookSectionLayout builds the five sets together on its first
// call and then picks one by number.
constexpr forms::FontChoice kBold{"MS Sans Serif", 9.75, true};
// Used for the name box of section 5 alone; the other four take kBold.
constexpr forms::FontChoice kNameBig{"MS Sans Serif", 12, true};
// In this font the letters a, b, g, d and e show as alpha, beta, gamma, delta and epsilon, which
// is why the third badge is stored as "g" and not "c".
constexpr forms::FontChoice kSymbol{"Symbol", 13.5};
constexpr forms::FontChoice kDefault{};

// What sets each section's window apart from the others.
struct SectionLook {
  // Copied into the tables unchanged. The caption of section 4 is blanks only, so the window's
  // name and caption cannot be used for one another.
  forms::FormLayout form;
  // The label names of the roles: badge, headers, page count sentence and "Listování".
  const char* badge;
  // The numbering differs between windows: section 2 has its headers in Label3 and Label4, section
  // 1 in Label4 and Label5. Label1 and Label2 are fixed in TopRows, so no role here may take those
  // names.
  const char* header1;
  const char* header2;
  const char* countCaption;
  const char* count;
  const char* word;
  const char* listing;
  // The badge: a Greek letter in the Symbol font.
  const char* badgeLetter;
  // 240 lines the badge up with the left edge of the grid; section 3 sets it in to 360.
  int badgeLeft;
  const char* badgeBack;
  Border badgeBorder;
  // The section-name box.
  forms::TwipRect nameBox;
  const char* nameBack;
  // Belongs with the background: section 2 has white on dark green, the others black on a light
  // colour.
  const char* nameFore;
  forms::FontChoice nameFont;
  Border nameBorder;
  // " stránka čís.:" and the page number.
  const char* pageCaption;
  const char* pageCaptionBack;
  // May be null, as in sections 2, 3 and 5, where the entry names no colour; TopRows passes the
  // null on.
  const char* pageCaptionFore;
  Align pageCaptionAlign;
  // Null in sections 1, 2 and 4.
  const char* pageNumberBack;
  // The two header lines.
  const char* header1Text;
  // Both header texts place their words over the columns with runs of blanks inside a single
  // label. The blanks are therefore layout: trimming them, or changing the font, shifts the words
  // against the separator lines.
  const char* header2Text;
  // Equal to header2Back except in section 3, where the two header lines have different colours.
  const char* header1Back;
  const char* header2Back;
  const char* headerFore;
  Border headerBorder;
  // Differs in section 2 alone, where the line runs from 1200 to 720 instead of 1080 to 600: still
  // 480 twips long, but 120 lower.
  int line2From;  // the second column separator runs from this height up ..
  int line2To;    // .. to this one
  // Set for section 1 alone. Build adds this line after the others, because TopRows returns a
  // fixed ten controls.
  bool line5;     // a line between the two header lines
  // "Soubor obsahuje", the count and the word: left and width of each.
  int countLefts[3];
  // Each part reaches 15 twips into the next. In section 1 the caption ends at 240 + 1815 = 2055
  // and the count starts at 2040; the count ends at 2535 and the word starts at 2520. A changed
  // width needs the next left changed with it.
  int countWidths[3];
  const char* countCaptionBack;
  const char* countBack;
  // The same colour as countCaptionBack in all five entries, so the sentence looks alike on both
  // sides of the count.
  const char* wordBack;
  // "Z", "<<<", "Listování", ">>>": left of each; width of "<<<" and ">>>".
  int pagingLefts[4];
  // Follows from pagingLefts with the same 15 twips of overlap: 4200 + 1095 = 5295 against 5280 in
  // section 1, and 4440 + 975 = 5415 against 5400 in section 2.
  int pagingWidth;
  forms::FontChoice pagingFont;
  // Null in sections 3 to 5. Build applies it to the location column even when it is null, without
  // falling back on gridBack.
  const char* locationBack;  // the grid's location column
  const char* gridBack;
  bool multiLineFirstTitle;  // the title box of row 1 takes line breaks
  const char* addCaption;
  // The name of a menu item, not a text to show; section 5 has "miLine", the others "miLine1".
  const char* separator;
  const char* searchCaption;
  // Read by the screen when it starts a search. The blanks around the text differ between sections
  // and are kept.
  const char* endText;
};

// clang-format off
constexpr SectionLook kLooks[5] = {
  {.form = {.name = "Obor1", .caption = "Obor1", .rect = {435, 1350, 7710, 5280}, .back = "#808080", .fore = "#FFFFFF", .maxButton = false, .icon = ":/tamvero/tamvero-icon.svg"},
   .badge = "Label6", .header1 = "Label4", .header2 = "Label5", .countCaption = "Label8", .count = "Label9", .word = "Label10", .listing = "Label7",
   .badgeLetter = "a", .badgeLeft = 240, .badgeBack = "#404000", .badgeBorder = Border::Default,
   .nameBox = {2640, 120, 2655, 360}, .nameBack = "#FFFFE0", .nameFore = "#000000", .nameFont = kBold, .nameBorder = Border::Default,
   .pageCaption = " stránka čís.:", .pageCaptionBack = "#C0FFC0", .pageCaptionFore = "#000080", .pageCaptionAlign = Align::Center, .pageNumberBack = nullptr,
   .header1Text = " poř.   umístění    rok                jméno                              název",
   .header2Text = " číslo                 vydání            autora                              knihy",
   .header1Back = "#E0E0E0", .header2Back = "#E0E0E0", .headerFore = "#000000", .headerBorder = Border::Default,
   .line2From = 1080, .line2To = 600, .line5 = true,
   .countLefts = {240, 2040, 2520}, .countWidths = {1815, 495, 855}, .countCaptionBack = "#C0FFC0", .countBack = "#FFC0C0", .wordBack = "#C0FFC0",
   .pagingLefts = {3960, 4200, 5280, 6240}, .pagingWidth = 1095, .pagingFont = kBold,
   .locationBack = "#FFFFFF", .gridBack = "#FFFFFF", .multiLineFirstTitle = false,
   .addCaption = "Přidej ", .separator = "miLine1", .searchCaption = " Hledej text", .endText = "   HOTOVO !!! "},
  {.form = {.name = "Obor2", .caption = "Obor2", .rect = {435, 1395, 7815, 5280}, .back = "#C0C000", .fore = "#FFFFFF", .maxButton = false, .icon = ":/tamvero/tamvero-icon.svg"},
   .badge = "Label5", .header1 = "Label3", .header2 = "Label4", .countCaption = "Label7", .count = "Label8", .word = "Label9", .listing = "Label6",
   .badgeLetter = "b", .badgeLeft = 240, .badgeBack = "#000000", .badgeBorder = Border::Single,
   .nameBox = {2640, 120, 2415, 360}, .nameBack = "#004000", .nameFore = "#FFFFFF", .nameFont = kBold, .nameBorder = Border::Default,
   .pageCaption = " Stránka čís.:", .pageCaptionBack = "#C0FFC0", .pageCaptionFore = nullptr, .pageCaptionAlign = Align::Left, .pageNumberBack = nullptr,
   .header1Text = " poř.   umístění     rok           jméno  autora                         název  knihy",
   .header2Text = " číslo                 vydání                             ",
   .header1Back = "#C0FFC0", .header2Back = "#C0FFC0", .headerFore = "#000000", .headerBorder = Border::Single,
   .line2From = 1200, .line2To = 720, .line5 = false,
   .countLefts = {240, 1920, 2400}, .countWidths = {1695, 495, 975}, .countCaptionBack = "#C0FFC0", .countBack = "#FFC0C0", .wordBack = "#C0FFC0",
   .pagingLefts = {4200, 4440, 5400, 6360}, .pagingWidth = 975, .pagingFont = kDefault,
   .locationBack = "#FFFFE0", .gridBack = nullptr, .multiLineFirstTitle = true,
   .addCaption = "Přidej", .separator = "miLine1", .searchCaption = "&Hledej text", .endText = "    HOTOVO !!!"},
  {.form = {.name = "Obor3", .caption = "Obor3", .rect = {285, 1230, 7710, 5250}, .back = "#C0FFFF", .fore = "#FFFFFF", .maxButton = false, .icon = ":/tamvero/tamvero-icon.svg"},
   .badge = "Label6", .header1 = "Label3", .header2 = "Label4", .countCaption = "Label7", .count = "Label8", .word = "Label9", .listing = "Label5",
   .badgeLetter = "g", .badgeLeft = 360, .badgeBack = "#000000", .badgeBorder = Border::Single,
   .nameBox = {2640, 120, 2415, 360}, .nameBack = "#C0C0FF", .nameFore = "#000000", .nameFont = kBold, .nameBorder = Border::Default,
   .pageCaption = " Stránka čís.:", .pageCaptionBack = "#C0C000", .pageCaptionFore = nullptr, .pageCaptionAlign = Align::Left, .pageNumberBack = "#E0E0E0",
   .header1Text = " poř.   umístění     rok            jméno  autora                       název  knihy",
   .header2Text = " čislo                  vydání                                          ",
   .header1Back = "#80FFFF", .header2Back = "#C0C0FF", .headerFore = "#000000", .headerBorder = Border::Default,
   .line2From = 1080, .line2To = 600, .line5 = false,
   .countLefts = {240, 1800, 2280}, .countWidths = {1575, 495, 855}, .countCaptionBack = "#C0C000", .countBack = "#FFC0C0", .wordBack = "#C0C000",
   .pagingLefts = {3960, 4200, 5280, 6240}, .pagingWidth = 1095, .pagingFont = kDefault,
   .locationBack = nullptr, .gridBack = nullptr, .multiLineFirstTitle = false,
   .addCaption = "Přidej", .separator = "miLine1", .searchCaption = "Hledej text", .endText = "   HOTOVO !!! "},
  {.form = {.name = "Obor4", .caption = "         ", .rect = {315, 1335, 7740, 5310}, .back = "#C0C000", .fore = "#FFFFFF", .maxButton = false, .icon = ":/tamvero/tamvero-icon.svg"},
   .badge = "Label6", .header1 = "Label3", .header2 = "Label4", .countCaption = "Label7", .count = "Label8", .word = "Label9", .listing = "Label5",
   .badgeLetter = "d", .badgeLeft = 240, .badgeBack = "#000000", .badgeBorder = Border::Single,
   .nameBox = {2640, 120, 2415, 360}, .nameBack = "#FFFF80", .nameFore = "#000000", .nameFont = kBold, .nameBorder = Border::Default,
   .pageCaption = " Stránka čís.:", .pageCaptionBack = "#C0FFC0", .pageCaptionFore = "#400000", .pageCaptionAlign = Align::Left, .pageNumberBack = nullptr,
   .header1Text = " poř.  umístění     rok             jméno  autora                        název  hnihy",
   .header2Text = " číslo                  vydání                                     ",
   .header1Back = "#E0E0E0", .header2Back = "#E0E0E0", .headerFore = "#000000", .headerBorder = Border::Default,
   .line2From = 1080, .line2To = 600, .line5 = false,
   .countLefts = {240, 1800, 2280}, .countWidths = {1575, 495, 855}, .countCaptionBack = "#C0FFC0", .countBack = "#FFC0C0", .wordBack = "#C0FFC0",
   .pagingLefts = {3960, 4200, 5280, 6240}, .pagingWidth = 1095, .pagingFont = kDefault,
   .locationBack = nullptr, .gridBack = nullptr, .multiLineFirstTitle = false,
   .addCaption = "Přidej", .separator = "miLine1", .searchCaption = "Hledej text", .endText = "   HOTOVO !!! "},
  {.form = {.name = "Obor5", .caption = "Obor5", .rect = {285, 1095, 7665, 5310}, .back = "#E0E0E0", .fore = "#FFFFFF", .maxButton = true, .icon = ":/tamvero/tamvero-icon.svg"},
   .badge = "Label6", .header1 = "Label3", .header2 = "Label4", .countCaption = "Label7", .count = "Label8", .word = "Label9", .listing = "Label5",
   .badgeLetter = "e", .badgeLeft = 240, .badgeBack = "#000000", .badgeBorder = Border::Default,
   .nameBox = {2880, 120, 2415, 360}, .nameBack = "#FFFFE0", .nameFore = "#000000", .nameFont = kNameBig, .nameBorder = Border::None,
   .pageCaption = " Stránka čís.:", .pageCaptionBack = "#C0FFC0", .pageCaptionFore = nullptr, .pageCaptionAlign = Align::Center, .pageNumberBack = "#E0E0E0",
   .header1Text = "  poř.   umístění    rok           jméno  autora                       název  knihy",
   .header2Text = " číslo                 vydání                                ",
   .header1Back = "#C0C0C0", .header2Back = "#C0C0C0", .headerFore = "#000000", .headerBorder = Border::Default,
   .line2From = 1080, .line2To = 600, .line5 = false,
   .countLefts = {240, 1800, 2280}, .countWidths = {1575, 495, 735}, .countCaptionBack = "#C0FFC0", .countBack = "#FFC0C0", .wordBack = "#C0FFC0",
   .pagingLefts = {3960, 4200, 5280, 6240}, .pagingWidth = 1095, .pagingFont = kDefault,
   .locationBack = nullptr, .gridBack = "#FFFFFF", .multiLineFirstTitle = false,
   .addCaption = "Přidej", .separator = "miLine", .searchCaption = "Hledej text", .endText = "   HOTOVO !!! "},
};

// clang-format on

// The rows of a section's window above its grid.
constexpr std::array<ControlLayout, 10> TopRows(const SectionLook& look) {
  // clang-format off
  return {{
    {.kind = Kind::Label, .name = look.badge, .rect = {look.badgeLeft, 120, 375, 375}, .caption = look.badgeLetter, .back = look.badgeBack, .fore = "#FFFFFF", .font = kSymbol, .align = Align::Center, .border = look.badgeBorder},
    {.kind = Kind::TextBox, .name = "Text1", .rect = look.nameBox, .back = look.nameBack, .fore = look.nameFore, .font = look.nameFont, .border = look.nameBorder, .tabStop = false, .accessibleName = "Název oddílu"},
    {.kind = Kind::Label, .name = "Label1", .rect = {5640, 120, 1335, 255}, .caption = look.pageCaption, .back = look.pageCaptionBack, .fore = look.pageCaptionFore, .align = look.pageCaptionAlign},
    {.kind = Kind::Label, .name = "Label2", .rect = {7080, 120, 495, 255}, .back = look.pageNumberBack, .align = Align::Center},
    {.kind = Kind::Label, .name = look.header1, .rect = {240, 600, 7335, 255}, .caption = look.header1Text, .back = look.header1Back, .fore = look.headerFore, .border = look.headerBorder},
    {.kind = Kind::Label, .name = look.header2, .rect = {240, 840, 7335, 255}, .caption = look.header2Text, .back = look.header2Back, .fore = look.headerFore, .border = look.headerBorder},
    {.kind = Kind::Line, .name = "Line1", .from = {720, 1080}, .to = {720, 600}},
    {.kind = Kind::Line, .name = "Line2", .from = {1680, look.line2From}, .to = {1680, look.line2To}},
    {.kind = Kind::Line, .name = "Line3", .from = {2400, 1080}, .to = {2400, 600}},
    {.kind = Kind::Line, .name = "Line4", .from = {4560, 1080}, .to = {4560, 600}},
  }};
  // clang-format on
}

// The control `name` of the top rows, the same in every section's window.
template <typename C>
consteval forms::Handle<C> InEverySection(std::string_view name) {
  // The results are dropped; the loop is there for the check. The function is consteval, so a
  // lookup that cannot be evaluated for any one section stops the build instead of failing in that
  // window at run time.
  for (const SectionLook& look : kLooks) (void)forms::HandleIn<C>(TopRows(look), name);
  // The handle is made from section 1 and used for all, which holds as long as TopRows keeps the
  // control's name and position independent of the look.
  return forms::HandleIn<C>(TopRows(kLooks[0]), name);
}

constexpr auto kNameBox = InEverySection<forms::TextBox>("Text1");
constexpr auto kPageNumber = InEverySection<forms::Label>("Label2");

// The order matters near the end: the tab order takes handles from the grid and from `t.paging`,
// so both have to be filled before it is put together.
BookSectionTables Build(const SectionLook& look) {
  BookSectionTables t;
  t.form = look.form;
  t.endText = QString::fromUtf8(look.endText);
  // Shared by the page count sentence and the paging bar, so both stand on one line under the
  // grid.
  const int bottom = 4920;
  const std::array<ControlLayout, 10> top = TopRows(look);
  t.controls.assign(top.begin(), top.end());
  t.nameBox = kNameBox;
  t.pageNumber = kPageNumber;
  // clang-format off
  if (look.line5) t.controls.push_back({.kind = Kind::Line, .name = "Line5", .from = {7560, 840}, .to = {240, 840}});
  // Index 0 of the lefts and widths is the caption, 1 the count and 2 the word.
  AddPageCountSentence(t, {.top = bottom,
      .caption = {look.countCaption, look.countLefts[0], look.countWidths[0], look.countCaptionBack},
      .count = {look.count, look.countLefts[1], look.countWidths[1], look.countBack},
      .word = {look.word, look.countLefts[2], look.countWidths[2], look.wordBack}});
  // The four lefts go to "Z", "<<<", "Listování" and ">>>" in that order. The last button has no
  // entry in the look, because it stands at 7320 in every section.
  AddPagingBar(t, {.top = bottom, .firstLeft = look.pagingLefts[0], .previousLeft = look.pagingLefts[1],
      .listingLeft = look.pagingLefts[2], .nextLeft = look.pagingLefts[3], .lastLeft = 7320,
      .listingLabel = look.listing, .arrowWidth = look.pagingWidth, .arrowFont = look.pagingFont});
  // clang-format on

  const int titleColumn = records::BookRow::Title;
  // The lefts after the first repeat the x positions of Line1 to Line4, so the separators in the
  // header continue the column edges; move them together. The last column ends at 4560 + 3015 =
  // 7575, as the header labels do at 240 + 7335. Text1 is the name box, so the 10 × 5 boxes take
  // the numbers 2 to 51.
  const std::vector<BoxHandle> grid = AddGridBoxes(
      t,
      {.firstBox = 2,
       .rows = 10,
       .lefts = {240, 720, 1680, 2400, 4560},
       .widths = {495, 975, 735, 2175, 3015},
       .top = 1200},
      [&look](forms::ControlLayout& box, int row, int column) {
        // Columns are compared with the BookRow constants, so the order of the lefts above has to
        // be the order of the columns there.
        box.back = column == records::BookRow::Location ? look.locationBack : look.gridBack;
        // Rows count from 0 here, so row 0 is the first row on the page.
        box.multiLine = look.multiLineFirstTitle && row == 0 && column == titleColumn;
      });
  // The grid row by row, then "<<<" and ">>>" (with Obor2's multi-line first title behind them),
  // then "Z" and "K".
  const BoxHandle firstTitle = grid[titleColumn];
  // The grid lists its boxes row by row, so the index titleColumn gives the title of the first
  // row. Handles are compared by name. Section 2 leaves that box out and adds 49 here; the other
  // sections add all 50.
  for (const BoxHandle box : grid)
    if (!look.multiLineFirstTitle || box.name() != firstTitle.name()) t.tabOrder.push_back(box);
  t.tabOrder.insert(t.tabOrder.end(), {t.paging.previous, t.paging.next});
  // Puts the box left out above back in, so that every grid box stands in the order exactly once.
  if (look.multiLineFirstTitle) t.tabOrder.push_back(firstTitle);
  t.tabOrder.insert(t.tabOrder.end(), {t.paging.first, t.paging.last});
  // After paging, a jump to either end or an added page, the focus returns to the first box of the
  // first row.
  t.focusAfterPaging = t.focusAfterEnds = t.focusAfterAdd = grid.front();

  AddPagesMenu(t, look.addCaption, look.separator);
  // Adds the entry with its caption; the screen's constructor connects the search to it.
  AddSearchEntry(t, "miHled", look.searchCaption);
  return t;
}

}  // namespace

// The sets live until the program ends, so a caller may keep the reference. A number out of range
// gets the nearest section: 0 becomes 1 and index 0, while 9 becomes 5 and index 4.
const BookSectionTables& BookSectionLayout(int section) {
  static const BookSectionTables tables[5] = {Build(kLooks[0]), Build(kLooks[1]), Build(kLooks[2]),
                                              Build(kLooks[3]), Build(kLooks[4])};
  return tables[std::clamp(section, 1, 5) - 1];
}

}  // namespace screens
