// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finding the folded search text in code page bytes as they lie in a file, without folding them
// all first. Two letters of the search text are chosen, those that Czech text holds most rarely,
// and the bytes that fold to each are known before the search begins: vector instructions sift
// 32 places at a time (16 where the processor has no AVX2) for those that hold such a byte at
// both letters' places, and only these few are folded and compared whole.

#include <QtGlobal>
#include <array>
#include <cstdint>
#include <string>

#include "records/text_match.h"

namespace records {

class FoldedScan {
 public:
  // The instructions that sift the places: the widest the processor has (chosen when the program
  // runs), or one set by name; a set the processor lacks gives the widest it has.
  enum class Sifting { Widest, Avx2, Sse2, Bytewise };

  explicit FoldedScan(const TextMatcher& matcher, Sifting sifting = Sifting::Widest);

  // The first place at or after `from` where the `size` bytes at `text`, folded, hold the folded
  // search text; -1 when there is none (always for an empty search text).
  qsizetype find(const char* text, qsizetype size, qsizetype from) const;

  static bool processorHasAvx2();

  // A set of bytes as a bitmap, one bit per byte value.
  using ByteSet = std::array<std::uint64_t, 4>;

 private:
  bool matchesAt(const unsigned char* at) const;
  qsizetype findBytewise(const unsigned char* text, qsizetype size, qsizetype from) const;
  qsizetype findSse2(const unsigned char* text, qsizetype size, qsizetype from) const;
  qsizetype findAvx2(const unsigned char* text, qsizetype size, qsizetype from) const;

  // For the 32-byte sifting: the bytes of a set in up to eight groups, those of one group
  // sharing their low four bits. A byte's low four bits give the groups of that row (`byLow`),
  // its high four bits the groups in which it may stand (`byHigh`): it is in the set when the
  // two have a group in common. With more than eight rows in use, groups share a bit and a few
  // more places pass, which the whole comparison then turns away.
  struct NibbleTables {
    std::array<unsigned char, 16> byLow{};
    std::array<unsigned char, 16> byHigh{};
  };
  // One of the two letters sifted by: where it stands in the needle, its folded byte, and the
  // set of bytes that fold to it as each sifting tests it.
  struct SiftedLetter {
    qsizetype at = 0;
    unsigned char to = 0;
    // For the sixteen-byte sifting: the set holds a byte above ASCII (every such byte passes).
    bool hasHigh = false;
    NibbleTables tables;
  };
  static NibbleTables TablesOf(const ByteSet& set);

  const TextMatcher::Folding& folding_;
  std::string needle_;
  Sifting sifting_;
  // For the sixteen-byte sifting: the folding lowers ASCII capitals and keeps every other ASCII
  // byte, so that a comparison after lowering finds the ASCII bytes of a set.
  bool asciiByCase_ = false;
  // The earlier letter first; for a needle of one byte both are that byte.
  std::array<SiftedLetter, 2> sifted_;
};

}  // namespace records
