// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/catalogue_pages.h"

#include "records/record_file.h"

namespace print {

// Lays the screens' unwritten pages over a catalogue's file. The constructor opens the file,
// counts its records and keeps the pages that belong to it; read() looks among those first and
// turns to the file only when none matches. After a failed opening count() is 0, as for an empty
// catalogue, so status() has to be asked to tell them apart.
CataloguePages::CataloguePages(const records::CatalogueInfo& info, int catalogue,
                               const std::vector<records::ShownPage>& shown)
    : file_(info.folder), recordLength_(info.recordLength) {
  status_ = file_.open(info.fileName);
  if (!status_.ok()) return;
  fileCount_ = records::CountRecords(file_.size(), recordLength_);
  count_ = fileCount_;
  for (const records::ShownPage& page : shown) {
    if (page.catalogue != catalogue || page.page < 1 || page.page > fileCount_ + 1) continue;
    shown_.push_back(page);
    // With 12 records in the file, page 13 is a new one and raises the count to 13. Page 14 would
    // leave a gap and has been passed over above.
    if (page.page == fileCount_ + 1) count_ = page.page;
  }
}

records::FileStatus CataloguePages::read(int n, QByteArray& record) const {
  record.resize(recordLength_);
  for (const records::ShownPage& page : shown_) {
    if (page.page != n) continue;
    record = page.record.left(recordLength_);
    // A short record is filled up with zero bytes, so the caller gets the full length whichever
    // source the page comes from.
    record.resize(recordLength_, '\0');
    return records::FileStatus::Success();
  }
  if (n < 1 || n > fileCount_) {
    // A number outside the file gives an empty record and success, not a failure.
    record.fill('\0');
    return records::FileStatus::Success();
  }
  return file_.readAt(std::int64_t(n - 1) * recordLength_, recordLength_, record.data());
}

}  // namespace print
