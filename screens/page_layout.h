// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The parts that the layout tables of the page screens share: the paging bar, the page-count
// sentence, the "Stránky" menu and the boxes of a grid. A screen's table lists its own controls
// and adds these parts with its own positions, names and colours; each part gives the handles
// of the controls the screen reaches in it as it adds their rows.

#include <functional>
#include <optional>
#include <vector>

#include "forms/control_handle.h"
#include "forms/form_layout.h"

namespace screens {

using BoxHandle = forms::Handle<forms::TextBox>;
using LabelHandle = forms::Handle<forms::Label>;
using ButtonHandle = forms::Handle<forms::CommandButton>;
using ItemHandle = forms::Handle<forms::MenuItem>;
using TabOrder = std::vector<forms::Handle<forms::Control>>;

// The buttons of the paging bar, by what they do.
struct PagingButtons {
  ButtonHandle first;     // "Z"
  ButtonHandle previous;  // "<<<"
  ButtonHandle next;      // ">>>"
  ButtonHandle last;      // "K"
};

// The labels of the sentence "Soubor obsahuje" <count> <word>.
struct PageCountLabels {
  LabelHandle count;
  LabelHandle word;
};

// The tables a page screen is built from, with the handles of what the screen reaches.
struct ScreenTables {
  forms::FormLayout form;
  std::vector<forms::ControlLayout> controls;
  std::vector<forms::MenuLine> menus;
  TabOrder tabOrder;
  // The box that shows field k of the page record, for every field in record order: the screen's
  // own boxes that show fields, then those of its grids (AddGridBoxes).
  std::vector<BoxHandle> fieldBoxes;
  LabelHandle pageNumber;                    // shows the number of the page on screen
  std::optional<PageCountLabels> pageCount;  // AddPageCountSentence; none: no count shown
  PagingButtons paging;                      // AddPagingBar
  ItemHandle addPage;                        // AddPagesMenu: "Přidej"
  ItemHandle erasePage;                      // .. and "Smaž "
  ItemHandle textSearch;                     // the menu's text search
  ItemHandle numberSearch;                   // AddSearchesMenu: the search of a number
  // Where paging and "Přidej" put the focus.
  std::optional<BoxHandle> focusAfterPaging;  // after "<<<" and ">>>"
  std::optional<BoxHandle> focusAfterEnds;    // after "Z" and "K"; none: the focus stays
  std::optional<BoxHandle> focusAfterAdd;     // after "Přidej"
};

// The names the paging bar gives its buttons, which the tests press as the user does.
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
void AddPagingBar(ScreenTables& tables, const PagingBar& bar);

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
void AddPageCountSentence(ScreenTables& tables, const PageCountSentence& sentence);

// Adds the menu "Stránky": "Přidej", a separator of that name (none when nullptr), "Smaž ".
void AddPagesMenu(ScreenTables& tables, const char* addCaption, const char* separator);

// Adds the menu "Hledej" (`miH`) of the screens with the text search (`miHle`) and, when a
// caption is given for it, a separator of that name and the number command (`miCis`).
void AddSearchesMenu(ScreenTables& tables, const char* caption, const char* textCaption,
                     const char* separator = nullptr, const char* numberCaption = nullptr);

// Adds a menu bar entry of the window that is itself the text search.
void AddSearchEntry(ScreenTables& tables, const char* name, const char* caption);

// Boxes Text(firstBox) .. numbered row by row: column c stands at lefts[c] with widths[c], row
// r at top + rowStep · r. They show the next fields of the page record, row by row.
struct BoxGrid {
  int firstBox;
  int rows;
  std::vector<int> lefts;
  std::vector<int> widths;
  int top;
  int rowStep = 360;
  int height = 285;
};
// Adds the grid's boxes and their handles to the field boxes, and gives the handles row by row;
// `look`, when given, sets a box's colours or kind from its row and column.
std::vector<BoxHandle> AddGridBoxes(
    ScreenTables& tables, const BoxGrid& grid,
    const std::function<void(forms::ControlLayout&, int row, int column)>& look = {});

// The tab order's places of the given handles, in order.
void AddToTabOrder(TabOrder& order, const std::vector<BoxHandle>& boxes);

}  // namespace screens
