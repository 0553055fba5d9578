// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A workbook (.xlsx) read back sheet by sheet through libzip and Qt's XML stream reader: the
// sheet named after a catalogue's data file gives its table, row after row, as its CSV table
// would. A cell holds text (its own or a shared string); a number cell, where the workbook was
// edited in a spreadsheet, is taken as the text a spreadsheet shows for it in its general
// format ("1", "0,5"). Cells are counted and measured as they are read, so a row with more
// cells than its catalogue has, or a cell longer than any field, stops the reading at once.

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "tools/csv/catalogue_table.h"
#include "tools/csv/csv_table.h"

typedef struct zip zip_t;

namespace csv {

class WorkbookReader {
 public:
  explicit WorkbookReader(const QString& path);
  ~WorkbookReader();
  WorkbookReader(const WorkbookReader&) = delete;
  WorkbookReader& operator=(const WorkbookReader&) = delete;

  // Why the workbook cannot be read at all; empty when it can.
  const QString& problem() const { return problem_; }
  bool hasSheet(const QString& name) const { return sheets_.contains(name); }
  // Reads the sheet of that name into `builder`.
  ReadOutcome readSheet(const QString& name, const Catalogue& catalogue, TableBuilder& builder);
  // The first sheet's name, in the workbook's order.
  QString firstSheet() const { return order_.value(0); }
  // Reads every row of the sheet that holds a text, `columns` cells each, into `onRow` (its
  // line and cells; false stops the reading). A cell behind the last column or longer than
  // `longest` stops it with a problem. Why it stopped, or nothing.
  QString readRows(const QString& name, int columns, qsizetype longest,
                   const std::function<bool(int, const QStringList&)>& onRow);

 private:
  void readSheetNames();
  void readSharedStrings();

  QString path_;
  zip_t* zip_ = nullptr;
  QHash<QString, QString> sheets_;     // the path of each sheet in the archive, by its name
  QStringList order_;                  // the sheets' names in the workbook's order
  QString sharedText_;                 // the shared strings one after another
  std::vector<qsizetype> sharedEnds_;  // where each ends in it
  QString problem_;
};

// The text a spreadsheet shows for a number cell's value in its general format.
QString ShownNumber(const QString& value);

}  // namespace csv
