// SPDX-License-Identifier: GPL-3.0-or-later
// Any search text and any bytes as the pages of a book section around the edge of the first span
// of the search's mapping (a page reaching across the edge, a last page only partly there): the
// search finds, mapped and read, exactly the boxes that hold the text as a box shows it.
#include <algorithm>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_folder.h"
#include "records/catalogue_search.h"
#include "records/codepage.h"
#include "records/fixed_record.h"
#include "records/record_file.h"
#include "tests/support/halved_reads.h"

namespace {

struct Box {
  int page;
  int field;
  bool operator==(const Box&) const = default;
};

std::vector<Box> Found(const records::CatalogueInfo& catalogue, const QString& text) {
  records::CatalogueSearch search({catalogue}, text, {}, 2);
  std::vector<Box> boxes;
  search.start(
      [&](std::vector<records::SearchHit>&& rows) {
        for (const records::SearchHit& row : rows) boxes.push_back({row.page, row.field});
      },
      [](const records::SearchSummary& summary) {
        fuzzing::Require(summary.unreadable.empty(), "the file is searched whole");
      });
  search.wait();
  return boxes;
}

// Every box of the pages from `first` on that holds the text, tested one by one.
std::vector<Box> Expected(const records::CatalogueInfo& catalogue, const QString& text,
                          const QByteArray& file, int first) {
  const records::TextMatcher matcher(text);
  std::vector<Box> boxes;
  if (matcher.isEmpty() || matcher.matchesNothing()) return boxes;
  const int length = catalogue.recordLength;
  const int pages = records::CountRecords(file.size(), length);
  const QByteArray all = file.leftJustified(qsizetype(pages) * length, '\0', true);
  for (int page = first; page <= pages; ++page)
    for (size_t k = 0; k < catalogue.fields.size(); ++k) {
      const records::FieldInfo& field = catalogue.fields[k];
      const QByteArrayView bytes(all.constData() + qsizetype(page - 1) * length + field.offset,
                                 field.width);
      if (matcher.containsBytes(records::ShownBytes(bytes, field.trimEnd)))
        boxes.push_back({page, int(k)});
    }
  return boxes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const QByteArrayView input(reinterpret_cast<const char*>(data) + 3, qsizetype(size - 3));
  const qsizetype split = std::min<qsizetype>(data[0] % 16, input.size());
  const QString text = records::DecodeText(input.first(split));
  const QByteArrayView pattern = input.sliced(split);
  if (pattern.isEmpty()) return 0;

  records::CatalogueFiles files(fuzzing::DataFolderOfRun());
  records::CatalogueInfo catalogue = records::AllCatalogues(files, {}).front();
  // Empty pages (zero bytes, which no box shows) up to a few before the first span's edge
  // (2 MiB), then the pattern over the pages up to a few behind it and a part of one more.
  const int length = catalogue.recordLength;
  const int edge = 2 * 1024 * 1024 / length;
  const int first = edge - 3;
  const qsizetype bytes = qsizetype(edge + data[1] % 4) * length + data[2] * length / 256;
  QByteArray file(bytes, '\0');
  for (qsizetype at = qsizetype(first - 1) * length; at < bytes; at += pattern.size())
    std::memcpy(file.data() + at, pattern.data(), size_t(std::min(pattern.size(), bytes - at)));
  fuzzing::PlaceFile(qPrintable(catalogue.fileName),
                     reinterpret_cast<const std::uint8_t*>(file.constData()), size_t(bytes));

  const std::vector<Box> expected = Expected(catalogue, text, file, first);
  fuzzing::Require(Found(catalogue, text) == expected, "the mapped search finds every box");
  const testing_support::HalvedReads reads;
  fuzzing::Require(Found(catalogue, text) == expected, "the read search finds every box");
  return 0;
}
