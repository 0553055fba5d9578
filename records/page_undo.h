// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Vrátit": a page put back as it was before a change of the history, written as any page is
// (through its journal) and so kept in the history as one more change, which can be put back in
// turn.

#include <QByteArray>
#include <QString>
#include <optional>

#include "records/file_status.h"
#include "records/page_history.h"
#include "records/record_file.h"

namespace records {

struct UndoOutcome {
  enum class Result {
    Undone,        // the page is as it was before the change
    ChangedSince,  // the page no longer holds what the change wrote; nothing was written
    Failed,        // the file could not be opened, read or written (status)
  };
  Result result = Result::Failed;
  FileStatus status;
  QByteArray now;  // the page as it is (ChangedSince)
};

// The change numbered `id` in the history of `folder`.
std::optional<PageChange> FindPageChange(const DataFolder& folder, qint64 id);

// Puts the page of `change` back as it was before it, through `file` (the record file of the
// change's catalogue, opened for writing when it is not), with `writer` as the history's writer.
// Only when the page still holds what the change wrote, unless `evenIfChangedSince`. A page that
// the change added is blanked (a file never gets shorter).
UndoOutcome UndoPageChange(RecordFile& file, const PageChange& change, const QString& writer,
                           bool evenIfChangedSince = false);

// The texts a change is shown by: the fields it changed (at most three, "Autor, řádek 3: Čapek"),
// before and after; for a write that changed nothing, the page's first text both times.
struct ChangeTexts {
  QString before;
  QString after;
};
ChangeTexts TextsOfChange(const PageChange& change);

}  // namespace records
