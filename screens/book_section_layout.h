#pragma once
// The tables of the five book section windows: one layout and each section's differences.

#include <vector>

#include "forms/form_layout.h"
#include "screens/page_screen.h"

namespace screens {

struct BookSectionTables {
  forms::FormLayout form;
  std::vector<forms::ControlLayout> controls;
  std::vector<forms::MenuLine> menus;
  std::vector<const char*> tabOrder;
  QString pageCountLabel;
  QString pageWordLabel;
  QString endText;  // what the search dialog says when the scan is done
};

const BookSectionTables& BookSectionLayout(int section);

}  // namespace screens
