// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Hledej všude as a test sees it: its list of hits, the rows behind the list, and whether the
// search still runs, as its count line says.

#include <QString>
#include <QTableView>

#include "everywhere/results_model.h"
#include "everywhere/search_everywhere.h"

namespace everywhere_testing {

inline QTableView& ListOf(const everywhere::SearchEverywhere& window) {
  return *window.findChild<QTableView*>();
}

inline everywhere::ResultsModel& RowsOf(const everywhere::SearchEverywhere& window) {
  return *window.findChild<everywhere::ResultsModel*>();
}

// The count line says "Hledám…" until the first hits and ends with "hledám dál" while more may
// come.
inline bool StillSearching(everywhere::SearchEverywhere& window) {
  const QString line = window.label(QStringLiteral("Label2")).caption();
  return line == QStringLiteral("Hledám…") || line.endsWith(QStringLiteral("hledám dál"));
}

}  // namespace everywhere_testing
