// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pages of one catalogue as its screen would show them: the file's records, only read, with
// the changed page that a screen shows and has not written yet in place of the file's (or behind
// its last page, for a new one).

#include <QByteArray>
#include <vector>

#include "records/catalogue_search.h"
#include "records/file_status.h"
#include "records/read_only_file.h"

namespace print {

class CataloguePages {
 public:
  // `shown` holds the screens' unwritten pages of every catalogue; only those of `catalogue`
  // (its index among them) are taken.
  CataloguePages(const records::CatalogueInfo& info, int catalogue,
                 const std::vector<records::ShownPage>& shown);

  // A failure (NotRead) when the file exists but cannot be read. A missing file is an empty
  // catalogue and stays missing.
  const records::FileStatus& status() const { return status_; }
  int count() const { return count_; }
  // Record n (from 1), `recordLength` bytes.
  records::FileStatus read(int n, QByteArray& record) const;

 private:
  records::ReadOnlyFile file_;
  int recordLength_;
  records::FileStatus status_;
  int fileCount_ = 0;
  int count_ = 0;
  std::vector<records::ShownPage> shown_;
};

}  // namespace print
