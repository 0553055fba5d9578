// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/text_match.h"

#include <algorithm>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "records/codepage.h"

namespace records {

namespace {

// kLowerFolding and kPlainFolding, the two foldings of code page bytes: to the lower-case
// letter, and further to the letter without its diacritics (a byte whose folded character the
// code page cannot hold stays as it is). Made from Qt's characters when the program is built
// (cmake/code_page_table.cpp), so that a search does not work them out when it starts.
#include "code_page_1250_foldings.inc"

// Whether a folding turns the ASCII bytes into their lower case and keeps every other ASCII
// byte, so that sixteen of them can be folded at once by arithmetic.
bool FoldsAsciiByCase(const std::array<unsigned char, 256>& folding) {
  for (int b = 0; b < 128; ++b) {
    const int expected = b >= 'A' && b <= 'Z' ? b + 32 : b;
    if (folding[b] != expected) return false;
  }
  return true;
}

void FoldByTable(const std::array<unsigned char, 256>& folding, const unsigned char* in,
                 qsizetype size, char* out) {
  for (qsizetype i = 0; i < size; ++i) out[i] = char(folding[in[i]]);
}

// Sixteen bytes at a time: ASCII letters by arithmetic, then the bytes above ASCII (letters with
// diacritics among them) one by one from the table.
void FoldBlock(const std::array<unsigned char, 256>& folding, const unsigned char* in,
               qsizetype size, char* out) {
  qsizetype i = 0;
#ifdef __SSE2__
  static const bool byCase = FoldsAsciiByCase(kLowerFolding) && FoldsAsciiByCase(kPlainFolding);
  if (byCase) {
    const __m128i beforeA = _mm_set1_epi8('A' - 1);
    const __m128i afterZ = _mm_set1_epi8('Z' + 1);
    const __m128i caseBit = _mm_set1_epi8(0x20);
    for (; i + 16 <= size; i += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
      // Signed comparisons: the bytes above ASCII count as negative and are no capitals here.
      const __m128i capital =
          _mm_and_si128(_mm_cmpgt_epi8(bytes, beforeA), _mm_cmpgt_epi8(afterZ, bytes));
      const __m128i lower = _mm_or_si128(bytes, _mm_and_si128(capital, caseBit));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), lower);
      for (unsigned high = unsigned(_mm_movemask_epi8(bytes)); high != 0; high &= high - 1) {
        const int at = __builtin_ctz(high);
        out[i + at] = char(folding[in[i + at]]);
      }
    }
  }
#endif
  FoldByTable(folding, in + i, size - i, out + i);
}

// Scratch room for `size` bytes: on the stack up to the length of the longest field, on the heap
// beyond it.
class Scratch {
 public:
  explicit Scratch(qsizetype size) {
    if (size > kOnStack) {
      heap_.resize(size_t(size));
      data_ = heap_.data();
    }
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  char* data() { return data_; }

 private:
  static constexpr qsizetype kOnStack = 2200;
  char stack_[kOnStack];
  std::string heap_;
  char* data_ = stack_;
};

// The byte a field stores for the character, or -1 when no field can show it.
int ShownByte(QChar character) {
  const int b = ByteOfCharacter(character);
  return b > 0 ? b : -1;
}

}  // namespace

TextMatcher::TextMatcher(QStringView needle) {
  needle_.reserve(size_t(needle.size()));
  bool diacritics = false;
  for (const QChar c : needle) {
    const int b = ShownByte(c);
    if (b < 0) matchesNothing_ = true;
    const unsigned char lower = kLowerFolding[b < 0 ? '?' : b];
    diacritics = diacritics || kPlainFolding[lower] != lower;
    needle_ += char(lower);
  }
  fold_ = diacritics ? &kLowerFolding : &kPlainFolding;
}

bool TextMatcher::containsBytes(QByteArrayView text) const {
  if (matchesNothing_) return false;
  if (needle_.empty()) return true;
  if (const qsizetype end = text.indexOf('\0'); end >= 0) text = text.first(end);
  if (text.size() < qsizetype(needle_.size())) return false;

  Scratch folded(text.size());
  fold(text, folded.data());
  return std::string_view(folded.data(), size_t(text.size())).find(needle_) !=
         std::string_view::npos;
}

void TextMatcher::fold(QByteArrayView text, char* out) const {
  FoldBlock(*fold_, reinterpret_cast<const unsigned char*>(text.data()), text.size(), out);
}

// Each run of characters that fields can show is tested on its own, so a character that no field
// can show, which matches nothing, also joins nothing.
bool TextMatcher::contains(QStringView text) const {
  if (matchesNothing_) return false;
  if (needle_.empty()) return true;
  Scratch bytes(text.size());
  qsizetype run = 0;
  for (const QChar c : text) {
    const int b = ShownByte(c);
    if (b >= 0) {
      bytes.data()[run++] = char(b);
    } else {
      if (containsBytes(QByteArrayView(bytes.data(), run))) return true;
      run = 0;
    }
  }
  return containsBytes(QByteArrayView(bytes.data(), run));
}

}  // namespace records
