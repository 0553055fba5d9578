// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The parts that the layout tables of the page screens share: the paging bar, the page-count
// sentence, the "Stránky" menu and the boxes of a grid. A screen's table lists its own controls
// and adds these parts with its own positions, names and colours.

#include <functional>
#include <vector>

#include "forms/form_layout.h"

namespace screens {

// The tables a page screen is built from.
struct ScreenTables {
  forms::FormLayout form;
  std::vector<forms::ControlLayout> controls;
  std::vector<forms::MenuLine> menus;
  std::vector<QString> tabOrder;
};

// The buttons of the bar at the foot of every page screen, by what they do.
inline constexpr const char* kFirstPage = "Command3";     // "Z"
inline constexpr const char* kPreviousPage = "Command1";  // "<<<"
inline constexpr const char* kNextPage = "Command2";      // ">>>"
inline constexpr const char* kLastPage = "Command4";      // "K"

// The bar at the foot of every page screen: "Z", "<<<", the label "Listování", ">>>", "K".
struct PagingBar {
  int top;
  int firstLeft;     // "Z"
  int previousLeft;  // "<<<"
  int listingLeft;   // "Listování"
  int nextLeft;      // ">>>"
  int lastLeft;      // "K"
  const char* listingLabel = nullptr;
  int arrowWidth = 1095;  // "<<<" and ">>>"
  int listingWidth = 975;
  forms::FontChoice arrowFont{};
  const char* previousBack = nullptr;
  const char* listingBack = "#000000";
  const char* listingFore = "#FFFFFF";
  forms::Border listingBorder = forms::Border::Default;
};
void AddPagingBar(std::vector<forms::ControlLayout>& controls, const PagingBar& bar);

// One label of the sentence "Soubor obsahuje" <count> <word>.
struct SentenceLabel {
  const char* name;
  int left;
  int width;
  const char* back = nullptr;
  const char* fore = nullptr;
};
struct PageCountSentence {
  int top;
  SentenceLabel caption;
  SentenceLabel count;
  SentenceLabel word;
};
void AddPageCountSentence(std::vector<forms::ControlLayout>& controls,
                          const PageCountSentence& sentence);

// The menu "Stránky": "Přidej", a separator of that name (none when nullptr), "Smaž ".
std::vector<forms::MenuLine> PagesMenu(const char* addCaption, const char* separator);

// Adds the menu "Hledej" (`miH`) of the screens with two searches: the text search (`miHle`), a
// separator of that name and the number command (`miCis`).
void AddSearchesMenu(std::vector<forms::MenuLine>& menus, const char* caption,
                     const char* textCaption, const char* separator, const char* numberCaption);

// Boxes Text(firstBox) .. numbered row by row: column c stands at lefts[c] with widths[c], row
// r at top + rowStep · r.
struct BoxGrid {
  int firstBox;
  int rows;
  std::vector<int> lefts;
  std::vector<int> widths;
  int top;
  int rowStep = 360;
  int height = 285;
};
// Adds the grid's boxes; `look`, when given, sets a box's colours or kind from its row and
// column.
void AddGridBoxes(std::vector<forms::ControlLayout>& controls, const BoxGrid& grid,
                  const std::function<void(forms::ControlLayout&, int row, int column)>& look = {});

// Adds the names Text(first) .. Text(last) to a tab order.
void AddBoxNames(std::vector<QString>& order, int first, int last);

}  // namespace screens
