// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The list of rows that the windows Historie změn and Zálohy choose from: whole rows, one at a
// time, read only, left and entered by Tab like any other control, named for a screen reader.

#include <QStringList>
#include <vector>

#include "forms/twips.h"

class QTableWidget;
class QWidget;

namespace undo {

// A list in `parent` at `rect`, called `name`, with the columns `columns` as wide as `widths`
// (pixels; the last column takes the rest).
QTableWidget* NewChoiceList(QWidget* parent, const QString& name, const QStringList& columns,
                            const std::vector<int>& widths, const forms::TwipRect& rect);
// Puts `cells` as the list's last row.
void AddRow(QTableWidget& list, const QStringList& cells);

}  // namespace undo
