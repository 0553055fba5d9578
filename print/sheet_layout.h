// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The measures of a printed sheet, in points: A4 upright, its margins, the header and footer
// lines, and the fonts.

#include "print/sheet_font.h"

namespace print {

struct SheetLayout {
  static constexpr double kWidth = 595.276;   // A4, 210 mm
  static constexpr double kHeight = 841.890;  // 297 mm
  static constexpr double kLeft = 42;         // about 15 mm
  static constexpr double kRight = kWidth - 42;
  static constexpr double kHeaderBaseline = 34;
  static constexpr double kHeaderRule = 39;
  static constexpr double kBodyTop = 48;
  static constexpr double kBodyBottom = kHeight - 44;
  static constexpr double kFooterBaseline = kHeight - 26;
  static constexpr double kGap = 7;  // between two columns

  SheetLayout();
  SheetFont body;
  SheetFont bold;
  SheetFont title;
  SheetFont small;
};

}  // namespace print
