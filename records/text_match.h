// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The test of every search: whether a text contains what the user searches for.

#include <QByteArrayView>
#include <QStringView>
#include <array>
#include <string>

namespace records {

// Whether a text (as a box shows it) contains what the user searches for. Upper and lower case
// count as the same letter; when the search text itself has no diacritics, letters with and
// without diacritics count as the same too: "novak" finds "Novák" and "NOVÁK", while "Novák"
// finds "novák" but not "Novak". A character that no field can show (one outside the code page,
// or the zero character) matches nothing, not even the "?" a field stores in its place.
class TextMatcher {
 public:
  // A folding of code page bytes: each byte's folded byte.
  using Folding = std::array<unsigned char, 256>;

  explicit TextMatcher(QStringView needle);
  // An empty search text, which every text contains.
  bool isEmpty() const { return needle_.empty(); }
  bool contains(QStringView text) const;
  // The same test on text in code page bytes (a field's bytes as a box would show them, so the
  // text ends at the first zero byte).
  bool containsBytes(QByteArrayView text) const;

  // For a search over many texts at once: the search text folded, the folding of a block of code
  // page bytes (`out` takes text.size() bytes; a zero byte and a blank stay what they are, and
  // no other byte becomes one), and whether the search text holds a character that matches
  // nothing (then nothing is found at all).
  const std::string& foldedNeedle() const { return needle_; }
  void fold(QByteArrayView text, char* out) const;
  bool matchesNothing() const { return matchesNothing_; }
  // The folding that `fold` applies, for a search that folds only the bytes it has to.
  const Folding& folding() const { return *fold_; }

 private:
  // The search text in code page bytes, folded with `fold_`, the folding applied to the texts.
  std::string needle_;
  const Folding* fold_ = nullptr;
  bool matchesNothing_ = false;
};

}  // namespace records
