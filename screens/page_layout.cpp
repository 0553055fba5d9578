// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/page_layout.h"

#include "screens/page_fields.h"

namespace screens {

using forms::Align;
using forms::ControlLayout;
using forms::HandleOfLine;
using forms::HandleOfRow;
using forms::Kind;

// Appends ready-made groups of controls and menu lines to a screen's tables and stores the handles
// by which the screen later reaches them. Each helper adds at the end, so the caller's order of
// calls is the order in the tables. Grid boxes also extend the list of field boxes, where position
// stands for the field number.
void AddPagingBar(ScreenTables& t, const PagingBar& bar) {
  // clang-format off
  const ControlLayout rows[] = {
    {.kind = Kind::CommandButton, .name = kFirstPage, .rect = {bar.firstLeft, bar.top, 255, 255}, .caption = "Z", .accessibleName = "První stránka"},
    {.kind = Kind::CommandButton, .name = kPreviousPage, .rect = {bar.previousLeft, bar.top, bar.arrowWidth, 255}, .caption = "<<<", .back = bar.previousBack, .font = bar.arrowFont, .accessibleName = "Předchozí stránka"},
    {.kind = Kind::Label, .name = bar.listingLabel, .rect = {bar.listingLeft, bar.top, bar.listingWidth, 255}, .caption = "Listování", .back = bar.listingBack, .fore = bar.listingFore, .align = Align::Center, .border = bar.listingBorder},
    {.kind = Kind::CommandButton, .name = kNextPage, .rect = {bar.nextLeft, bar.top, bar.arrowWidth, 255}, .caption = ">>>", .font = bar.arrowFont, .accessibleName = "Další stránka"},
    {.kind = Kind::CommandButton, .name = kLastPage, .rect = {bar.lastLeft, bar.top, 255, 255}, .caption = "K", .accessibleName = "Poslední stránka"},
  };
  // clang-format on
  t.controls.insert(t.controls.end(), std::begin(rows), std::end(rows));
  // The handles are taken by position in `rows`; index 2 is the "Listování" label, which gets
  // none. Reordering the rows means changing these indexes too.
  t.paging = {.first = HandleOfRow<forms::CommandButton>(rows[0]),
              .previous = HandleOfRow<forms::CommandButton>(rows[1]),
              .next = HandleOfRow<forms::CommandButton>(rows[3]),
              .last = HandleOfRow<forms::CommandButton>(rows[4])};
}

void AddPageCountSentence(ScreenTables& t, const PageCountSentence& sentence) {
  // Adds one label and returns its handle, taken from the row just appended.
  auto label = [&](const SentenceLabel& part, const char* caption) {
    t.controls.push_back({.kind = Kind::Label,
                          .name = part.name,
                          .rect = {part.left, sentence.top, part.width, 255},
                          .caption = caption,
                          .back = part.back,
                          .fore = part.fore,
                          .align = Align::Center});
    return HandleOfRow<forms::Label>(t.controls.back());
  };
  label(sentence.caption, "Soubor obsahuje");
  const forms::Handle<forms::Label> count = label(sentence.count, nullptr);
  // The count label is made in a statement of its own, so the rows follow as caption, count, word.
  // The last two start without a caption.
  t.pageCount = PageCountLabels{.count = count, .word = label(sentence.word, nullptr)};
}

void AddPagesMenu(ScreenTables& t, const char* addCaption, const char* separator) {
  t.menus.push_back({"meStr", "Stránky", 0});
  t.menus.push_back({"miPri", addCaption, 1});
  // The handle is taken from the last line, so this must come before the next line is pushed;
  // otherwise it would lead to the separator or "Smaž ".
  t.addPage = HandleOfLine(t.menus.back());
  if (separator != nullptr) t.menus.push_back({separator, "-", 1});
  t.menus.push_back({"miStr", "Smaž ", 1});
  t.erasePage = HandleOfLine(t.menus.back());
}

void AddSearchesMenu(ScreenTables& t, const char* caption, const char* textCaption,
                     const char* separator, const char* numberCaption) {
  t.menus.push_back({"miH", caption, 0});
  t.menus.push_back({"miHle", textCaption, 1});
  t.textSearch = HandleOfLine(t.menus.back());
  // Without a number caption the separator is ignored and `numberSearch` keeps its default handle.
  // With one, a separator name has to be given as well.
  if (numberCaption == nullptr) return;
  t.menus.push_back({separator, "-", 1});
  t.menus.push_back({"miCis", numberCaption, 1});
  t.numberSearch = HandleOfLine(t.menus.back());
}

void AddSearchEntry(ScreenTables& t, const char* name, const char* caption) {
  t.menus.push_back({name, caption, 0});
  // This sets the same handle as AddSearchesMenu, so if a screen called both, the later call would
  // win.
  t.textSearch = HandleOfLine(t.menus.back());
}

std::vector<BoxHandle> AddGridBoxes(ScreenTables& t, const BoxGrid& grid,
                                    const std::function<void(ControlLayout&, int, int)>& look) {
  std::vector<BoxHandle> boxes;
  // The number of columns comes from `lefts` alone; `widths` must have at least as many entries.
  const int columns = int(grid.lefts.size());
  for (int row = 0; row < grid.rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      ControlLayout box{
          .kind = Kind::TextBox,
          .name = forms::LastingName(TextBoxName(grid.firstBox + row * columns + column)),
          .rect = {grid.lefts[column], grid.top + grid.rowStep * row, grid.widths[column],
                   grid.height}};
      // The callback runs before the box is copied into the table; a later change would not reach
      // it.
      if (look) look(box, row, column);
      t.controls.push_back(box);
      boxes.push_back(HandleOfRow<forms::TextBox>(box));
    }
  }
  // Appending lets a second grid go on with the fields after the first one's, so grids must be
  // added in record order.
  t.fieldBoxes.insert(t.fieldBoxes.end(), boxes.begin(), boxes.end());
  return boxes;
}

void AddToTabOrder(TabOrder& order, const std::vector<BoxHandle>& boxes) {
  order.insert(order.end(), boxes.begin(), boxes.end());
}

}  // namespace screens
