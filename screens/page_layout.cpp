// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/page_layout.h"

#include "screens/page_fields.h"

namespace screens {

using forms::Align;
using forms::ControlLayout;
using forms::Kind;

void AddPagingBar(std::vector<ControlLayout>& controls, const PagingBar& bar) {
  // clang-format off
  controls.insert(controls.end(), {
    {.kind = Kind::CommandButton, .name = kFirstPage, .rect = {bar.firstLeft, bar.top, 255, 255}, .caption = "Z", .accessibleName = "První stránka"},
    {.kind = Kind::CommandButton, .name = kPreviousPage, .rect = {bar.previousLeft, bar.top, bar.arrowWidth, 255}, .caption = "<<<", .back = bar.previousBack, .font = bar.arrowFont, .accessibleName = "Předchozí stránka"},
    {.kind = Kind::Label, .name = bar.listingLabel, .rect = {bar.listingLeft, bar.top, bar.listingWidth, 255}, .caption = "Listování", .back = bar.listingBack, .fore = bar.listingFore, .align = Align::Center, .border = bar.listingBorder},
    {.kind = Kind::CommandButton, .name = kNextPage, .rect = {bar.nextLeft, bar.top, bar.arrowWidth, 255}, .caption = ">>>", .font = bar.arrowFont, .accessibleName = "Další stránka"},
    {.kind = Kind::CommandButton, .name = kLastPage, .rect = {bar.lastLeft, bar.top, 255, 255}, .caption = "K", .accessibleName = "Poslední stránka"},
  });
  // clang-format on
}

void AddPageCountSentence(std::vector<ControlLayout>& controls, const PageCountSentence& sentence) {
  auto label = [&](const SentenceLabel& part, const char* caption) {
    controls.push_back({.kind = Kind::Label,
                        .name = part.name,
                        .rect = {part.left, sentence.top, part.width, 255},
                        .caption = caption,
                        .back = part.back,
                        .fore = part.fore,
                        .align = Align::Center});
  };
  label(sentence.caption, "Soubor obsahuje");
  label(sentence.count, nullptr);
  label(sentence.word, nullptr);
}

std::vector<forms::MenuLine> PagesMenu(const char* addCaption, const char* separator) {
  std::vector<forms::MenuLine> menu{{"meStr", "Stránky", 0}, {"miPri", addCaption, 1}};
  if (separator != nullptr) menu.push_back({separator, "-", 1});
  menu.push_back({"miStr", "Smaž ", 1});
  return menu;
}

void AddSearchesMenu(std::vector<forms::MenuLine>& menus, const char* caption,
                     const char* textCaption, const char* separator, const char* numberCaption) {
  menus.insert(menus.end(), {{"miH", caption, 0},
                             {"miHle", textCaption, 1},
                             {separator, "-", 1},
                             {"miCis", numberCaption, 1}});
}

void AddGridBoxes(std::vector<ControlLayout>& controls, const BoxGrid& grid,
                  const std::function<void(ControlLayout&, int row, int column)>& look) {
  const int columns = int(grid.lefts.size());
  for (int row = 0; row < grid.rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      ControlLayout box{
          .kind = Kind::TextBox,
          .name = forms::LastingName(TextBoxName(grid.firstBox + row * columns + column)),
          .rect = {grid.lefts[column], grid.top + grid.rowStep * row, grid.widths[column],
                   grid.height}};
      if (look) look(box, row, column);
      controls.push_back(box);
    }
  }
}

void AddBoxNames(std::vector<QString>& order, int first, int last) {
  for (int number = first; number <= last; ++number) order.push_back(TextBoxName(number));
}

}  // namespace screens
