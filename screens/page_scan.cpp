// SPDX-License-Identifier: GPL-3.0-or-later
// The search scan of a page screen: it reads the file in large pieces and tests the fields as
// the boxes show them, putting a page into the boxes only when it has a hit.
#include <algorithm>

#include "forms/file_problem.h"
#include "records/text_match.h"
#include "screens/page_screen.h"

namespace screens {

namespace {

constexpr int kPagesPerRead = 1024;

}  // namespace

bool PageScreen::ScanPages(const records::TextMatcher& matcher, const std::vector<int>& fields,
                           const std::function<void()>& hit) {
  struct Tested {
    int offset;
    int width;
    const PageField* shown;
  };
  std::vector<Tested> tested;
  for (const int k : fields) {
    const PageField* shown = fieldShownIn(k);
    if (shown != nullptr)
      tested.push_back({record_->fieldOffset(k), record_->fieldWidth(k), shown});
  }

  const int pages = file().RecordCount();
  const int length = file().recordLength();
  QByteArray piece;
  for (int first = 1; first <= pages; first += kPagesPerRead) {
    const int count = std::min(kPagesPerRead, pages - first + 1);
    if (forms::ReportFileProblem(this, file().readRecords(first, count, piece))) return false;
    const QByteArrayView all(piece);
    for (int i = 0; i < count; ++i) {
      const int page = first + i;
      bool shownNow = false;
      for (const Tested& field : tested) {
        const QByteArrayView bytes = all.sliced(qsizetype(i) * length + field.offset, field.width);
        if (!matcher.containsBytes(records::ShownBytes(bytes, field.shown->trimEnd))) continue;
        if (!shownNow) {
          LoadPage(page);
          if (pageUnreadable_) return false;  // told already; the scan has not seen every page
        }
        shownNow = true;
        forms::TextBox& box = textBox(field.shown->box);
        box.setMarked(true);
        hit();
        box.setMarked(false);
      }
    }
  }
  if (pages > 0) LoadPage(pages);
  return true;
}

}  // namespace screens
