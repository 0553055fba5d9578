// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/page_number.h"

#include <limits>

namespace screens {

// Reads the number digit by digit, so that one too large for an int is clamped instead of refused.
// After trimming, one sign is accepted and every further character must be a digit from 0 to 9.
// Empty text, a lone sign or any other character gives no number.
std::optional<int> ReadPageNumber(const QString& text) {
  const QString number = text.trimmed();
  qsizetype at = 0;
  const bool negative = number.startsWith(u'-');
  if (negative || number.startsWith(u'+')) ++at;
  if (at == number.size()) return std::nullopt;
  long long value = 0;
  // One more than the largest int. Capping the value here after each digit keeps it from
  // overflowing however long the text is, and still leaves room for the smallest int, whose
  // magnitude is one greater.
  constexpr long long kBeyond = std::numeric_limits<int>::max() + 1LL;
  for (; at < number.size(); ++at) {
    const QChar c = number[at];
    if (c < u'0' || c > u'9') return std::nullopt;
    value = std::min(value * 10 + (c.unicode() - u'0'), kBeyond);
  }
  if (negative) return int(std::max(-value, (long long)std::numeric_limits<int>::min()));
  return int(std::min(value, (long long)std::numeric_limits<int>::max()));
}

}  // namespace screens
