// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A data file beside its conflict copy, page by page: the pages in which they differ, and what
// the user takes from the copy written into the data file through its record file.

#include <QByteArray>
#include <QString>
#include <vector>

#include "records/data_folder.h"
#include "records/file_status.h"
#include "records/record_file.h"

namespace records {

// A page in which the copy differs from the data file.
struct DifferingPage {
  int page = 0;       // its number in both files, from 1
  QByteArray ours;    // the data file's page; empty when only the copy has the page
  QByteArray theirs;  // the copy's page
  bool onlyInCopy() const { return ours.isEmpty(); }
};

// What the user does with a page that both have and that differs.
enum class PageChoice {
  Undecided,
  Theirs,  // the copy's page takes the data file's place
  Ours,    // the data file's page stays
  Both,    // the data file's page stays and the copy's is added behind the last page
};

// Compares the data file of `ours` with the copy `copyName` beside it, record by record (a
// record missing at a short end reads as zeros). Both are only read, the data file as its name
// leads to it now, beside `ours` and whatever it has open.
FileStatus ComparePages(RecordFile& ours, const QString& copyName,
                        std::vector<DifferingPage>& pages);

// Whether the data file still holds, at every page the user takes from the copy, what it held
// when it was compared, and no other number of pages: before anything is written.
bool StillAsCompared(RecordFile& ours, const std::vector<DifferingPage>& pages);

// Writes what the user chose (one choice per page, in order), through `ours` (a file of the
// catalogue `schema`) and its journal:
// the copy's page in the place of each page taken, then behind the last page, in page order,
// every page only the copy has and the copy's side of every page kept both. The data file is left
// open as it was (closed, only read, or for writing). A failure stops at the page that could not
// be written; the pages before it are written.
FileStatus MergePages(RecordFile& ours, const CatalogueSchema& schema,
                      const std::vector<DifferingPage>& pages,
                      const std::vector<PageChoice>& choices);

}  // namespace records
