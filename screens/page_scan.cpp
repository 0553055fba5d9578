// SPDX-License-Identifier: GPL-3.0-or-later
// The search scan of a page screen: the file is looked through as Hledej všude looks through
// every catalogue (records::CatalogueSearch, on one thread), and the boxes are tested as they
// show the fields; a page is put into the boxes only when it has a hit.
#include <algorithm>

#include "forms/file_problem.h"
#include "records/catalogue_search.h"
#include "screens/page_screen.h"

namespace screens {

bool PageScreen::ScanPages(const QString& text, const std::vector<int>& fields,
                           const std::function<void()>& hit) {
  const int pages = file().RecordCount();
  records::CatalogueInfo catalogue{.folder = file().folder(),
                                   .fileName = file().fileName(),
                                   .name = QString(),
                                   .recordLength = file().recordLength(),
                                   .fields = records::FieldsOf(record_->schema())};
  // Where each field stands among those searched, in the order they are tested on a page. The
  // catalogue's description already says how each box shows its field (trimEnd), as the boxes do.
  std::vector<int> place(catalogue.fields.size(), -1);
  for (size_t i = 0; i < fields.size(); ++i)
    if (fieldShownIn(fields[i]) != nullptr) place[size_t(fields[i])] = int(i);

  std::vector<records::SearchHit> hits;
  records::SearchSummary summary;
  records::CatalogueSearch search({std::move(catalogue)}, text, {}, 1);
  search.start(
      [&](std::vector<records::SearchHit>&& rows) {
        for (const records::SearchHit& row : rows)
          if (place[row.field] >= 0) hits.push_back(row);
      },
      [&](const records::SearchSummary& result) { summary = result; });
  search.wait();
  // Page by page, and on a page in the order of the fields tested.
  std::stable_sort(hits.begin(), hits.end(),
                   [&](const records::SearchHit& a, const records::SearchHit& b) {
                     return a.page != b.page ? a.page < b.page : place[a.field] < place[b.field];
                   });

  int shownPage = 0;
  for (const records::SearchHit& found : hits) {
    if (found.page != shownPage) {
      shownPage = found.page;
      LoadPage(found.page);
      if (pageUnreadable_) return false;  // told already; the scan has not seen every page
    }
    forms::TextBox& box = textBox(fieldShownIn(found.field)->box);
    box.setMarked(true);
    hit();
    box.setMarked(false);
  }
  if (!summary.unreadable.empty()) {
    forms::ReportFileProblem(this, summary.unreadable.front());
    return false;
  }
  if (pages > 0) LoadPage(pages);
  return true;
}

}  // namespace screens
