// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/folded_scan.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#define TAMVERO_X86 1
#include <immintrin.h>
#endif

namespace records {

namespace {

// The top two bits of the byte choose the word and the low six the bit in it: 'A' (65) is bit 1 of
// word 1.
bool Has(const FoldedScan::ByteSet& set, unsigned char b) {
  return (set[b >> 6] >> (b & 63)) & 1;
}

// Turns the folding round by trying all 256 byte values, so the raw text can be tested without
// folding it: where capitals are lowered, the set for 'a' holds both 'A' and 'a'.
FoldedScan::ByteSet BytesFoldingTo(const TextMatcher::Folding& folding, unsigned char to) {
  FoldedScan::ByteSet set{};
  for (int b = 0; b < 256; ++b)
    if (folding[size_t(b)] == to) set[size_t(b) >> 6] |= std::uint64_t(1) << (b & 63);
  return set;
}

// Words 2 and 3 of the bitmap stand for the byte values 128 to 255.
bool HasHighByte(const FoldedScan::ByteSet& set) {
  return set[2] != 0 || set[3] != 0;
}

bool LowersAsciiCapitals(const TextMatcher::Folding& folding) {
  for (int b = 0; b < 128; ++b)
    if (folding[size_t(b)] != (b >= 'A' && b <= 'Z' ? b + 32 : b)) return false;
  return true;
}

}  // namespace

bool FoldedScan::processorHasAvx2() {
#ifdef TAMVERO_X86
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
#else
  return false;
#endif
}

// `folding_` is only a reference, so the table the matcher hands out must outlive the scan. A
// matcher that matches nothing leaves the needle empty; the sets are then not built, and find
// answers -1 before it would need them.
FoldedScan::FoldedScan(const TextMatcher& matcher, Sifting sifting)
    : folding_(matcher.folding()), needle_(matcher.matchesNothing() ? "" : matcher.foldedNeedle()) {
#ifdef TAMVERO_X86
  // A request for Sse2 or Bytewise is kept as it is; only Widest, or Avx2 on a processor without
  // it, is settled here.
  if (sifting == Sifting::Widest || (sifting == Sifting::Avx2 && !processorHasAvx2()))
    sifting = processorHasAvx2() ? Sifting::Avx2 : Sifting::Sse2;
#else
  sifting = Sifting::Bytewise;
#endif
  sifting_ = sifting;
  if (needle_.empty()) return;

  const ByteSet first = BytesFoldingTo(folding_, static_cast<unsigned char>(needle_.front()));
  const ByteSet last = BytesFoldingTo(folding_, static_cast<unsigned char>(needle_.back()));
  asciiByCase_ = LowersAsciiCapitals(folding_);
  firstHasHigh_ = HasHighByte(first);
  lastHasHigh_ = HasHighByte(last);
  const auto tablesOf = [](const ByteSet& set) {
    NibbleTables tables;
    int groups = 0;
    for (int low = 0; low < 16; ++low) {
      // Each low half in use gets one bit, shared by all bytes of the set that end in it. For 'A'
      // (0x41) and 'a' (0x61), row 1 gets bit 0, and so do the high halves 4 and 6; 0x51 then
      // finds no common bit and is out.
      const auto group = static_cast<unsigned char>(1u << (groups % 8));
      bool used = false;
      for (int high = 0; high < 16; ++high) {
        if (!Has(set, static_cast<unsigned char>(high << 4 | low))) continue;
        tables.byLow[size_t(low)] = group;
        tables.byHigh[size_t(high)] |= group;
        used = true;
      }
      // Only a row that holds a byte uses up a bit, so a set with at most eight such rows is
      // sifted exactly. The ninth takes bit 0 again, which can let in bytes outside the set but
      // never loses one inside it.
      groups += used;
    }
    return tables;
  };
  firstTables_ = tablesOf(first);
  lastTables_ = tablesOf(last);
}

// Reads as many bytes as the needle has, with no check of its own: the callers offer only places
// where the whole needle still fits in the text.
bool FoldedScan::matchesAt(const unsigned char* at) const {
  const size_t n = needle_.size();
  for (size_t k = 0; k < n; ++k)
    if (folding_[at[k]] != static_cast<unsigned char>(needle_[k])) return false;
  return true;
}

qsizetype FoldedScan::find(const char* text, qsizetype size, qsizetype from) const {
  const qsizetype n = qsizetype(needle_.size());
  if (n == 0 || from < 0 || from + n > size) return -1;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  switch (sifting_) {
    case Sifting::Avx2:
      return findAvx2(bytes, size, from);
    case Sifting::Sse2:
      return findSse2(bytes, size, from);
    default:
      return findBytewise(bytes, size, from);
  }
}

// Every place in turn: for the places behind the last whole vector, and where no vector
// instructions are there.
qsizetype FoldedScan::findBytewise(const unsigned char* text, qsizetype size,
                                   qsizetype from) const {
  const qsizetype n = qsizetype(needle_.size());
  for (qsizetype i = from; i + n <= size; ++i)
    if (matchesAt(text + i)) return i;
  return -1;
}

#ifdef TAMVERO_X86

// Sixteen places at a time: the ASCII bytes lowered by arithmetic and compared with the needle's
// byte; where a set holds bytes above ASCII, every such byte passes, and the comparison of the
// whole text decides.
qsizetype FoldedScan::findSse2(const unsigned char* text, qsizetype size, qsizetype from) const {
  // The arithmetic below knows only the plain lowering of A to Z. Under another folding it could
  // sift out a true match, so every place is compared instead.
  if (!asciiByCase_) return findBytewise(text, size, from);
  const qsizetype n = qsizetype(needle_.size());
  const __m128i beforeA = _mm_set1_epi8('A' - 1);
  const __m128i afterZ = _mm_set1_epi8('Z' + 1);
  const __m128i caseBit = _mm_set1_epi8(0x20);
  const __m128i none = _mm_setzero_si128();
  const auto sift = [&](__m128i bytes, unsigned char to, bool high) {
    // Signed comparisons: bytes above ASCII count as negative and are no capitals.
    const __m128i capital =
        _mm_and_si128(_mm_cmpgt_epi8(bytes, beforeA), _mm_cmpgt_epi8(afterZ, bytes));
    // Setting bit 0x20 turns a capital into its small letter, 0x41 into 0x61; other bytes stay as
    // they are.
    const __m128i lowered = _mm_or_si128(bytes, _mm_and_si128(capital, caseBit));
    // With this folding no ASCII byte folds to a byte above ASCII, so for such a needle byte only
    // the test for high bytes can let a place through.
    __m128i passes = to < 0x80 ? _mm_cmpeq_epi8(lowered, _mm_set1_epi8(char(to))) : none;
    if (high) passes = _mm_or_si128(passes, _mm_cmplt_epi8(bytes, none));
    return passes;
  };
  const auto firstTo = static_cast<unsigned char>(needle_.front());
  const auto lastTo = static_cast<unsigned char>(needle_.back());
  qsizetype i = from;
  // The second load reaches 16 bytes from i + n - 1, and this bound keeps it inside the text. With
  // n = 5 and size = 40, rounds run at 0 and 16; at 32 it would need 52 bytes, so the rest is left
  // to findBytewise.
  for (; i + n - 1 + 16 <= size; i += 16) {
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
    const __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + n - 1));
    unsigned mask = unsigned(_mm_movemask_epi8(
        _mm_and_si128(sift(first, firstTo, firstHasHigh_), sift(last, lastTo, lastHasHigh_))));
    // Bit k stands for place i + k. Taking the lowest bit first makes the first match found the
    // first in the text; `mask & (mask - 1)` drops the bit just tried.
    for (; mask != 0; mask &= mask - 1) {
      const qsizetype at = i + __builtin_ctz(mask);
      if (matchesAt(text + at)) return at;
    }
  }
  return findBytewise(text, size, i);
}

// 32 places at a time, each byte looked up in its set by its two halves (NibbleTables).
#define TAMVERO_AVX2 __attribute__((target("avx2")))

namespace {

// The byte shuffle looks up within each 16-byte half of the vector separately, so both halves need
// a copy of the table.
TAMVERO_AVX2 __m256i Table(const std::array<unsigned char, 16>& rows) {
  return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&rows)));
}

// Zero in the bytes that are not in the set.
TAMVERO_AVX2 __m256i Groups(__m256i bytes, __m256i byLow, __m256i byHigh) {
  const __m256i lowFour = _mm256_set1_epi8(0x0F);
  const __m256i low = _mm256_and_si256(bytes, lowFour);
  // The shift works on 16-bit units and brings in bits of the neighbouring byte; the mask removes
  // them. It also keeps every index below 16, as a shuffle index with its top bit set would give
  // zero.
  const __m256i high = _mm256_and_si256(_mm256_srli_epi16(bytes, 4), lowFour);
  return _mm256_and_si256(_mm256_shuffle_epi8(byLow, low), _mm256_shuffle_epi8(byHigh, high));
}

}  // namespace

TAMVERO_AVX2 qsizetype FoldedScan::findAvx2(const unsigned char* text, qsizetype size,
                                            qsizetype from) const {
  const qsizetype n = qsizetype(needle_.size());
  const __m256i firstLow = Table(firstTables_.byLow), firstHigh = Table(firstTables_.byHigh);
  const __m256i lastLow = Table(lastTables_.byLow), lastHigh = Table(lastTables_.byHigh);
  const __m256i zero = _mm256_setzero_si256();
  // The places of 32 bytes at `at` that begin and end with a byte of their set.
  const auto passing = [&](const unsigned char* at) TAMVERO_AVX2 {
    const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    const __m256i last = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + n - 1));
    // A common group may be any of the eight bits, while movemask reads only the top bit of each
    // byte. Comparing with zero gives a full byte for those outside, and the mask is inverted
    // afterwards.
    const __m256i outside =
        _mm256_or_si256(_mm256_cmpeq_epi8(Groups(first, firstLow, firstHigh), zero),
                        _mm256_cmpeq_epi8(Groups(last, lastLow, lastHigh), zero));
    return std::uint32_t(~unsigned(_mm256_movemask_epi8(outside)));
  };
  // Two vectors a round, so that the processor works on both at once.
  qsizetype i = from;
  for (; i + n - 1 + 64 <= size; i += 64) {
    // The second result is widened before the shift, since shifting a 32-bit value by 32 is
    // undefined. Bit 40 of the joined mask is then place i + 40.
    std::uint64_t mask = passing(text + i) | std::uint64_t(passing(text + i + 32)) << 32;
    for (; mask != 0; mask &= mask - 1) {
      const qsizetype at = i + __builtin_ctzll(mask);
      if (matchesAt(text + at)) return at;
    }
  }
  // Fewer than 64 + n - 1 bytes are left from `i` on, and a short text comes here whole. Every
  // place before `i` has been ruled out.
  return findBytewise(text, size, i);
}

#else

qsizetype FoldedScan::findSse2(const unsigned char* text, qsizetype size, qsizetype from) const {
  return findBytewise(text, size, from);
}

qsizetype FoldedScan::findAvx2(const unsigned char* text, qsizetype size, qsizetype from) const {
  return findBytewise(text, size, from);
}

#endif

}  // namespace records
