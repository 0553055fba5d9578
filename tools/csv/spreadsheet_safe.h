// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Cells that a spreadsheet would run as a formula when it opens a CSV table: one that starts with
// "=", "+", "-", "@", a tab or a carriage return, also after apostrophes. Such a cell is written
// with one apostrophe in front, which a spreadsheet shows as text, and reading drops exactly that
// apostrophe again, so that every text comes back as it was.

#include <QString>

namespace csv {

// The cell that a table holds for a field's text.
QString ExportedCell(const QString& text);

// The field's text that a table's cell stands for.
QString ImportedCell(const QString& cell);

}  // namespace csv
