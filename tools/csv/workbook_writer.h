// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The catalogues as one workbook (.xlsx) for a spreadsheet, written with libxlsxwriter: a sheet
// per catalogue named after its data file ("kniho1", "Video" …) with the rows of its table,
// every cell a text cell, so that a spreadsheet changes no text ("0001", "+420", "15. 1." and
// "=A1" stay as they are, with no import dialog); the header row bold and frozen, and each
// column as wide as its field.

#include <QString>
#include <vector>

#include "records/file_status.h"
#include "tools/csv/catalogue_table.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace csv {

struct WorkbookCalls;

// Every failure the library reports (a temporary file it cannot make or write, a write of the
// workbook that fails, no memory) is kept, the first one, and told by close(), in Czech with the
// system's reason where there is one; a writer that failed writes nothing more.
class WorkbookWriter {
 public:
  // Writes the workbook `path`, named `shownName` in what it reports, keeping the sheets' rows
  // in temporary files in `scratchFolder` until it is closed. Both must lie in a folder that
  // only the user can write: the library opens them by name.
  WorkbookWriter(const QString& path, const QString& scratchFolder, const QString& shownName);
  ~WorkbookWriter();
  WorkbookWriter(const WorkbookWriter&) = delete;
  WorkbookWriter& operator=(const WorkbookWriter&) = delete;

  // Starts the sheet of a catalogue with its header row; its records follow.
  void addSheet(const Catalogue& catalogue);
  void addRecord(const Catalogue& catalogue, int number, const records::FixedRecord& record);
  // Writes the workbook into its file; the first failure, if any.
  records::FileStatus close();

 private:
  // Keeps the library's error `error` (with errno as the call left it) unless one is kept.
  void failed(int error);
  // Whether the sheet's temporary file has taken every row so far.
  void checkScratch();

  QString shownName_;
  QByteArray scratch_;
  const WorkbookCalls* libxlsx_;  // null when the library cannot be loaded
  records::FileStatus status_;
  lxw_workbook* workbook_ = nullptr;
  lxw_worksheet* sheet_ = nullptr;
  lxw_format* text_ = nullptr;
  lxw_format* wrapped_ = nullptr;
  lxw_format* header_ = nullptr;
  std::vector<lxw_format*> formats_;  // of each column of the sheet
  unsigned row_ = 0;
};

// The text that a workbook's cell holds for a field's text. A line break (CR LF) is a
// spreadsheet's line break in a cell, LF; the characters that XML cannot carry, a CR or an LF of
// its own among them, are written as "_xHHHH_", so a text that itself reads so keeps it by
// escaping its underscore ("_x005F_").
QString WorkbookText(const QString& text);
// The field's text that a workbook's cell stands for.
QString TextOfWorkbook(const QString& cell);

}  // namespace csv
