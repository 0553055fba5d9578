// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/sheet_layout.h"

namespace print {

namespace {
// Embedded in every PDF; it holds every letter of the data files' code page.
const QString kFamily = QStringLiteral("DejaVu Sans");
}  // namespace

SheetLayout::SheetLayout()
    : body(kFamily, false, 8),
      bold(kFamily, true, 8),
      title(kFamily, true, 13),
      small(kFamily, false, 7) {}

}  // namespace print
