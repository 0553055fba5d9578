// The search scan of a page screen: it reads the file in large pieces and tests the fields as
// the boxes would show them, putting a page into the boxes only when it has a hit.
#include <algorithm>

#include "forms/file_problem.h"
#include "records/text_match.h"
#include "screens/page_screen.h"

namespace screens {

namespace {

constexpr int kPagesPerRead = 1024;

// A field's bytes as its box shows them: up to a zero byte, maybe without trailing blanks.
QByteArrayView AsShown(QByteArrayView bytes, bool trimEnd) {
  const qsizetype zero = bytes.indexOf('\0');
  if (zero >= 0) bytes.truncate(zero);
  if (trimEnd)
    while (!bytes.isEmpty() && bytes.back() == ' ') bytes.chop(1);
  return bytes;
}

}  // namespace

bool PageScreen::ScanPages(const records::TextMatcher& matcher, const std::vector<int>& fields,
                           const std::function<void()>& hit) {
  if (!SavePage()) return false;
  struct Tested {
    int offset;
    int width;
    bool trimEnd;
  };
  std::vector<Tested> tested;
  for (const int k : fields) {
    const PageField* shown = fieldShownIn(k);
    tested.push_back({record_->fieldOffset(k), record_->fieldWidth(k), shown && shown->trimEnd});
  }

  const int pages = file().RecordCount();
  const int length = file().recordLength();
  QByteArray piece;
  for (int first = 1; first <= pages; first += kPagesPerRead) {
    const int count = std::min(kPagesPerRead, pages - first + 1);
    if (forms::ReportFileProblem(this, file().ReadRecords(first, count, piece))) break;
    const QByteArrayView all(piece);
    for (int i = 0; i < count; ++i) {
      const int page = first + i;
      bool shownNow = false;
      for (const Tested& field : tested) {
        const QByteArrayView bytes = all.sliced(qsizetype(i) * length + field.offset, field.width);
        if (!matcher.containsBytes(AsShown(bytes, field.trimEnd))) continue;
        if (!shownNow) LoadPage(page);
        shownNow = true;
        hit();
      }
    }
  }
  if (pages > 0) LoadPage(pages);
  return true;
}

}  // namespace screens
