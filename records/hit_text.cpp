// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/hit_text.h"

#include <algorithm>

#include "records/codepage.h"
#include "records/fixed_record.h"

namespace records {

namespace {

// The longest text a result row shows whole; of a longer box (a notes page) it shows the part
// around the hit.
constexpr qsizetype kLongestShown = 100;
constexpr qsizetype kShownBeforeHit = 30;

}  // namespace

HitText ShowHit(QByteArrayView shown, qsizetype at, qsizetype n) {
  const qsizetype length = shown.size();
  // The box may have changed since the search. With 20 bytes left, a hit at 50 of length 5 becomes
  // a mark at 20 of length 0, so no later slice reaches past the end.
  at = std::clamp<qsizetype>(at, 0, length);
  n = std::clamp<qsizetype>(n, 0, length - at);
  HitText hit;
  if (length <= kLongestShown) {
    hit.text = DecodeText(shown);
    hit.markStart = int(at);
    hit.markLength = int(n);
    return hit;
  }
  // In a box of 500 bytes a hit at 200 gives the part from 170 to 270. A hit at 490 is held back
  // to 400, so that a full hundred is still shown.
  const qsizetype from = std::clamp<qsizetype>(at - kShownBeforeHit, 0, length - kLongestShown);
  // A found text that runs past the hundred stretches the part to its own end: at 200 with length
  // 90 it ends at 290.
  const qsizetype to = std::min(length, std::max(from + kLongestShown, at + n));
  QString text = DecodeText(shown.sliced(from, to - from));
  // Line breaks of a notes page would break the row.
  for (QChar& c : text)
    if (c == u'\r' || c == u'\n') c = u' ';
  const QString before = from > 0 ? QStringLiteral("…") : QString();
  hit.text = before + text + (to < length ? QStringLiteral("…") : QString());
  // The mark counts from the start of the cut text, with the ellipsis as one character: for a hit
  // at 200 cut from 170 it starts at 31.
  hit.markStart = int(before.size() + (at - from));
  hit.markLength = int(n);
  return hit;
}

HitTexts::HitTexts(std::vector<CatalogueInfo> catalogues, std::vector<ShownPage> shownPages,
                   int foundLength)
    : catalogues_(std::move(catalogues)),
      shownPages_(std::move(shownPages)),
      foundLength_(foundLength) {
  files_.resize(catalogues_.size());
}

HitTexts::~HitTexts() = default;
HitTexts::HitTexts(HitTexts&&) noexcept = default;
HitTexts& HitTexts::operator=(HitTexts&&) noexcept = default;

// The result is a view into `record_`, good only until a hit on another page is read or the object
// goes away.
QByteArrayView HitTexts::shownBytes(const SearchHit& hit) const {
  if (hit.catalogue >= catalogues_.size()) return {};
  const CatalogueInfo& catalogue = catalogues_[hit.catalogue];
  if (hit.field >= catalogue.fields.size()) return {};
  const FieldInfo& field = catalogue.fields[hit.field];
  if (recordCatalogue_ != hit.catalogue || recordPage_ != hit.page) {
    // Forgotten before the buffer is overwritten, so that a failed read cannot leave a half-filled
    // record passing for the page read last.
    recordCatalogue_ = -1;
    record_.fill(' ', catalogue.recordLength);
    const auto shown = std::find_if(
        shownPages_.begin(), shownPages_.end(),
        [&](const ShownPage& p) { return p.catalogue == hit.catalogue && p.page == hit.page; });
    if (shown != shownPages_.end()) {
      std::copy_n(shown->record.constData(), std::min(record_.size(), shown->record.size()),
                  record_.data());
    } else {
      std::unique_ptr<ReadOnlyFile>& file = files_[hit.catalogue];
      if (!file) {
        // The object stays in its slot even when opening fails, so later hits in that catalogue do
        // not try again but get an empty text.
        file = std::make_unique<ReadOnlyFile>(catalogue.folder);
        if (!file->open(catalogue.fileName).ok()) return {};
      }
      // Pages count from 1: page 3 of records of 1000 bytes starts at 2000. The product is taken
      // in 64 bits, so a far page does not overflow.
      if (!file->isOpen() || !file->readAt(std::int64_t(hit.page - 1) * catalogue.recordLength,
                                           record_.size(), record_.data())
                                  .ok())
        return {};
    }
    recordCatalogue_ = hit.catalogue;
    recordPage_ = hit.page;
  }
  return ShownBytes(QByteArrayView(record_).sliced(field.offset, field.width), field.trimEnd);
}

HitText HitTexts::text(const SearchHit& hit) const {
  return ShowHit(shownBytes(hit), hit.offset, foundLength_);
}

QString HitTexts::boxText(const SearchHit& hit) const {
  return DecodeText(shownBytes(hit));
}

QStringList HitColumnNames() {
  return {QStringLiteral("Katalog"), QStringLiteral("Strana"), QStringLiteral("Řádek"),
          QStringLiteral("Sloupec"), QStringLiteral("Text")};
}

}  // namespace records
