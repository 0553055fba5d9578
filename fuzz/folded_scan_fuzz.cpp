// SPDX-License-Identifier: GPL-3.0-or-later
// Any search text and any block of bytes: the fast search finds, with each set of instructions,
// exactly the places where a plain folding of the whole block holds the folded search text.
#include <algorithm>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_folder.h"
#include "records/codepage.h"
#include "records/folded_scan.h"

namespace {

using records::FoldedScan;

std::vector<qsizetype> PlacesOfPlainFold(const records::TextMatcher& matcher,
                                         QByteArrayView block) {
  std::vector<qsizetype> places;
  if (matcher.matchesNothing() || matcher.isEmpty()) return places;
  std::string folded(size_t(block.size()), '\0');
  matcher.fold(block, folded.data());
  const std::string& needle = matcher.foldedNeedle();
  for (size_t at = 0; (at = std::string_view(folded).find(needle, at)) != std::string_view::npos;
       ++at)
    places.push_back(qsizetype(at));
  return places;
}

std::vector<qsizetype> PlacesOf(const FoldedScan& scan, QByteArrayView block) {
  std::vector<qsizetype> places;
  for (qsizetype at = 0; (at = scan.find(block.data(), block.size(), at)) >= 0; ++at)
    places.push_back(at);
  return places;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const QByteArrayView input(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
  const qsizetype split = std::min<qsizetype>(data[0] % 48, input.size());
  const records::TextMatcher matcher(records::DecodeText(input.first(split)));
  // The block in a buffer of its own size, so that a read beyond its end is seen.
  const std::vector<char> block(input.begin() + split, input.end());
  const QByteArrayView view(block.data(), qsizetype(block.size()));

  const std::vector<qsizetype> expected = PlacesOfPlainFold(matcher, view);
  for (const FoldedScan::Sifting sifting :
       {FoldedScan::Sifting::Avx2, FoldedScan::Sifting::Sse2, FoldedScan::Sifting::Bytewise})
    fuzzing::Require(PlacesOf(FoldedScan(matcher, sifting), view) == expected,
                     "the fast search finds what a plain fold finds");
  return 0;
}
