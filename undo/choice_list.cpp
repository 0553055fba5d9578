// SPDX-License-Identifier: GPL-3.0-or-later
#include "undo/choice_list.h"

#include <QHeaderView>
#include <QTableWidget>

namespace undo {

// The list belongs to `parent`, which deletes it; the caller just keeps the pointer.
QTableWidget* NewChoiceList(QWidget* parent, const QString& name, const QStringList& columns,
                            const std::vector<int>& widths, const forms::TwipRect& rect) {
  auto* list = new QTableWidget(parent);
  list->setAccessibleName(name);
  list->setColumnCount(int(columns.size()));
  list->setHorizontalHeaderLabels(columns);
  list->setGeometry(rect.toPixels());
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Otherwise Tab would walk from cell to cell and not leave the list.
  list->setTabKeyNavigation(false);
  list->setWordWrap(false);
  list->verticalHeader()->hide();
  list->horizontalHeader()->setStretchLastSection(true);
  // There may be fewer widths than columns: 140 and 80 for three columns leave the third to
  // stretch.
  for (size_t c = 0; c < widths.size(); ++c) list->setColumnWidth(int(c), widths[c]);
  return list;
}

void AddRow(QTableWidget& list, const QStringList& cells) {
  const int row = list.rowCount();
  list.insertRow(row);
  // The table takes over each item and deletes it with its row.
  for (int c = 0; c < cells.size(); ++c) list.setItem(row, c, new QTableWidgetItem(cells[c]));
}

}  // namespace undo
