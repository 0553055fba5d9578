// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/folded_scan.h"

#include <QChar>
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "records/codepage.h"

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

// How often a character stands in Czech catalogue text, per ten thousand characters, either case
// alike: blanks fill most of a field, digits give years and numbers. Only the order matters, to
// choose the letters of a search text that the fewest places hold.
struct Share {
  char16_t character;
  int share;
};
constexpr Share kCzechShares[] = {
    {u' ', 3000}, {u'a', 620}, {u'á', 220}, {u'b', 160}, {u'c', 140}, {u'č', 100}, {u'd', 360},
    {u'ď', 2},    {u'e', 770}, {u'é', 120}, {u'ě', 160}, {u'f', 30},  {u'g', 30},  {u'h', 130},
    {u'i', 440},  {u'í', 330}, {u'j', 210}, {u'k', 370}, {u'l', 380}, {u'm', 320}, {u'n', 650},
    {u'ň', 8},    {u'o', 870}, {u'ó', 3},   {u'p', 340}, {u'q', 1},   {u'r', 390}, {u'ř', 120},
    {u's', 460},  {u'š', 80},  {u't', 540}, {u'ť', 4},   {u'u', 310}, {u'ú', 13},  {u'ů', 70},
    {u'v', 430},  {u'w', 7},   {u'x', 7},   {u'y', 190}, {u'ý', 100}, {u'z', 220}, {u'ž', 100},
    {u'0', 100},  {u'1', 100}, {u'2', 100}, {u'3', 100}, {u'4', 100}, {u'5', 100}, {u'6', 100},
    {u'7', 100},  {u'8', 100}, {u'9', 100},
};
// Any other character: punctuation, letters of other languages.
constexpr int kOtherShare = 5;

// The share of each byte of the code page, by its character.
const std::array<int, 256>& ByteShares() {
  static const std::array<int, 256> shares = [] {
    std::array<int, 256> out{};
    for (int b = 0; b < 256; ++b) {
      const QChar lower = CharacterOfByte(uchar(b)).toLower();
      out[size_t(b)] = kOtherShare;
      for (const Share& share : kCzechShares)
        if (lower == QChar(share.character)) out[size_t(b)] = share.share;
    }
    return out;
  }();
  return shares;
}

int ShareOf(const FoldedScan::ByteSet& set) {
  int share = 0;
  for (int b = 0; b < 256; ++b)
    if (Has(set, static_cast<unsigned char>(b))) share += ByteShares()[size_t(b)];
  return share;
}

// The two places of the needle whose sets the fewest places of Czech text pass together: the
// product of their shares, where two neighbours count four times (letters next to each other go
// together more often than letters apart: "ch", "st"). The earlier place first.
std::pair<qsizetype, qsizetype> RarestPair(const std::vector<int>& shares) {
  const qsizetype n = qsizetype(shares.size());
  if (n == 1) return {0, 0};
  std::pair<qsizetype, qsizetype> best{0, n - 1};
  double least = -1;
  for (qsizetype p = 0; p < n; ++p)
    for (qsizetype q = p + 1; q < n; ++q) {
      const double together = double(shares[size_t(p)]) * shares[size_t(q)] * (q == p + 1 ? 4 : 1);
      if (least < 0 || together < least) {
        least = together;
        best = {p, q};
      }
    }
  return best;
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

FoldedScan::FoldedScan(const TextMatcher& matcher, Sifting sifting)
    : folding_(matcher.folding()), needle_(matcher.matchesNothing() ? "" : matcher.foldedNeedle()) {
#ifdef TAMVERO_X86
  if (sifting == Sifting::Widest || (sifting == Sifting::Avx2 && !processorHasAvx2()))
    sifting = processorHasAvx2() ? Sifting::Avx2 : Sifting::Sse2;
#else
  sifting = Sifting::Bytewise;
#endif
  sifting_ = sifting;
  if (needle_.empty()) return;

  asciiByCase_ = LowersAsciiCapitals(folding_);
  // A long text is sifted by two of its first 64 letters.
  std::vector<int> shares;
  for (size_t k = 0; k < std::min<size_t>(needle_.size(), 64); ++k)
    shares.push_back(ShareOf(BytesFoldingTo(folding_, static_cast<unsigned char>(needle_[k]))));
  const auto [early, late] = RarestPair(shares);
  for (const auto& [letter, at] : {std::pair{&sifted_[0], early}, std::pair{&sifted_[1], late}}) {
    letter->at = at;
    letter->to = static_cast<unsigned char>(needle_[size_t(at)]);
    const ByteSet set = BytesFoldingTo(folding_, letter->to);
    letter->hasHigh = HasHighByte(set);
    letter->tables = TablesOf(set);
  }
}

FoldedScan::NibbleTables FoldedScan::TablesOf(const ByteSet& set) {
  NibbleTables tables;
  int groups = 0;
  for (int low = 0; low < 16; ++low) {
    const auto group = static_cast<unsigned char>(1u << (groups % 8));
    bool used = false;
    for (int high = 0; high < 16; ++high) {
      if (!Has(set, static_cast<unsigned char>(high << 4 | low))) continue;
      tables.byLow[size_t(low)] = group;
      tables.byHigh[size_t(high)] |= group;
      used = true;
    }
    groups += used;
  }
  return tables;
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
    const __m128i lowered = _mm_or_si128(bytes, _mm_and_si128(capital, caseBit));
    __m128i passes = to < 0x80 ? _mm_cmpeq_epi8(lowered, _mm_set1_epi8(char(to))) : none;
    if (high) passes = _mm_or_si128(passes, _mm_cmplt_epi8(bytes, none));
    return passes;
  };
  const SiftedLetter& early = sifted_[0];
  const SiftedLetter& late = sifted_[1];
  qsizetype i = from;
  for (; i + n - 1 + 16 <= size; i += 16) {
    const __m128i atEarly = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + early.at));
    const __m128i atLate = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + late.at));
    unsigned mask = unsigned(_mm_movemask_epi8(_mm_and_si128(sift(atEarly, early.to, early.hasHigh),
                                                             sift(atLate, late.to, late.hasHigh))));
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

// How far ahead of the rounds the bytes are fetched: one round takes about as long as its bytes
// take to come from memory when asked for this far ahead.
constexpr qsizetype kAhead = 4096;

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
  const SiftedLetter& early = sifted_[0];
  const SiftedLetter& late = sifted_[1];
  const __m256i earlyLow = Table(early.tables.byLow), earlyHigh = Table(early.tables.byHigh);
  const __m256i lateLow = Table(late.tables.byLow), lateHigh = Table(late.tables.byHigh);
  const __m256i zero = _mm256_setzero_si256();
  const unsigned char* const earlyBytes = text + early.at;
  const unsigned char* const lateBytes = text + late.at;
  // Nonzero in the bytes of the 32 places from `i` whose two letters are in their sets.
  const auto passing = [&](qsizetype i) TAMVERO_AVX2 {
    const __m256i atEarly = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(earlyBytes + i));
    const __m256i atLate = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lateBytes + i));
    return _mm256_min_epu8(Groups(atEarly, earlyLow, earlyHigh), Groups(atLate, lateLow, lateHigh));
  };
  const auto places = [&](__m256i passed) TAMVERO_AVX2 {
    return std::uint64_t(~unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi8(passed, zero))));
  };
  const auto compare = [&](qsizetype base, std::uint64_t mask) {
    for (; mask != 0; mask &= mask - 1) {
      const qsizetype at = base + __builtin_ctzll(mask);
      if (matchesAt(text + at)) return at;
    }
    return qsizetype(-1);
  };
  // Four vectors a round, so that the processor works on them at once; most rounds pass no
  // place at all, which one test tells. The rounds run on without a call between them, so that
  // the tables stay in the processor's registers.
  const qsizetype rounds = size - (n - 1) - 128;
  qsizetype i = from;
  while (i <= rounds) {
    __m256i a, b, c, d;
    for (;; i += 128) {
      // The bytes a few pages on are asked for now, so that they are on their way from memory
      // when the rounds reach them (a place not mapped yet is left to the fault there).
      _mm_prefetch(reinterpret_cast<const char*>(lateBytes + i + kAhead), _MM_HINT_T0);
      _mm_prefetch(reinterpret_cast<const char*>(lateBytes + i + kAhead + 64), _MM_HINT_T0);
      a = passing(i), b = passing(i + 32), c = passing(i + 64), d = passing(i + 96);
      const __m256i any = _mm256_or_si256(_mm256_or_si256(a, b), _mm256_or_si256(c, d));
      if (!_mm256_testz_si256(any, any) || i + 128 > rounds) break;
    }
    if (const qsizetype at = compare(i, places(a) | places(b) << 32); at >= 0) return at;
    if (const qsizetype at = compare(i + 64, places(c) | places(d) << 32); at >= 0) return at;
    i += 128;
  }
  for (; i + n - 1 + 32 <= size; i += 32)
    if (const qsizetype at = compare(i, places(passing(i))); at >= 0) return at;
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
