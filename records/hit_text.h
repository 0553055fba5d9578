// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text of a hit of the search over every catalogue, read again from its file when it is
// shown, so that a list of many hits keeps only where each one is (SearchHit).

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "records/catalogue_search.h"

namespace records {

struct HitText {
  QString text;       // the box's text as it shows it; for a long box, the part around the hit
  int markStart = 0;  // where the found text stands in `text`
  int markLength = 0;
};

// Reads the boxes of hits of one search: from the page a screen showed changed when the search
// ran, else from the file, opened only for reading when its first hit is shown.
class HitTexts {
 public:
  HitTexts() = default;
  // `foundLength`: the length of the search text.
  HitTexts(std::vector<CatalogueInfo> catalogues, std::vector<ShownPage> shownPages,
           int foundLength);
  ~HitTexts();
  HitTexts(HitTexts&&) noexcept;
  HitTexts& operator=(HitTexts&&) noexcept;

  const std::vector<CatalogueInfo>& catalogues() const { return catalogues_; }
  // The box as it shows the field now, with the found text marked where it was found. A box
  // that no longer holds that much text (its file changed since) shows what it holds, unmarked
  // where the mark would lie beyond it; a file that cannot be read gives an empty text.
  HitText text(const SearchHit& hit) const;
  // The whole text of the box, as it shows it now.
  QString boxText(const SearchHit& hit) const;

 private:
  // The field's bytes as its box shows them; empty when they cannot be read.
  QByteArrayView shownBytes(const SearchHit& hit) const;

  std::vector<CatalogueInfo> catalogues_;
  std::vector<ShownPage> shownPages_;
  int foundLength_ = 0;
  mutable std::vector<std::unique_ptr<ReadOnlyFile>> files_;
  // The record read last: the hits of one page follow each other.
  mutable QByteArray record_;
  mutable int recordCatalogue_ = -1;
  mutable int recordPage_ = -1;
};

// The names of the columns of a list of hits: catalogue, page, row, column, text.
QStringList HitColumnNames();

// The row's text for a hit at `at` (length `n`) in the shown bytes of a box.
HitText ShowHit(QByteArrayView shown, qsizetype at, qsizetype n);

}  // namespace records
