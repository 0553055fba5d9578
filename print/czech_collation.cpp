// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/czech_collation.h"

#include <QLocale>
#include <QVarLengthArray>

#include "records/codepage.h"

namespace print {

namespace {

// Puts texts in Czech order through one QCollator set up in the constructor. compare() takes
// characters, while compareFields() takes the bytes of a record's field, which Decode() first
// cuts, trims and turns into characters. Both trim, so padding does not affect the order.
QStringView Trimmed(QStringView text) {
  return text.trimmed();
}

// The field's characters, without the blanks (and zero bytes) at either end.
void Decode(QByteArrayView bytes, QVarLengthArray<QChar, 256>& out) {
  qsizetype from = 0;
  qsizetype to = bytes.size();
  // The first zero byte ends the text, whatever follows it: "Ab", a blank, a zero byte and "xy"
  // give "Ab". The blanks are trimmed only after this cut.
  const qsizetype zero = bytes.indexOf('\0');
  if (zero >= 0) to = zero;
  while (from < to && bytes[from] == ' ') ++from;
  while (to > from && bytes[to - 1] == ' ') --to;
  out.resize(to - from);
  for (qsizetype i = from; i < to; ++i) out[i - from] = records::CharacterOfByte(uchar(bytes[i]));
}

}  // namespace

CzechCollation::CzechCollation() : collator_(QLocale(QLocale::Czech, QLocale::CzechRepublic)) {
  collator_.setNumericMode(true);
  collator_.setCaseSensitivity(Qt::CaseInsensitive);
  collator_.setIgnorePunctuation(false);
}

int CzechCollation::compare(QStringView a, QStringView b) const {
  return collator_.compare(Trimmed(a), Trimmed(b));
}

int CzechCollation::compareFields(QByteArrayView a, QByteArrayView b) const {
  QVarLengthArray<QChar, 256> left;
  QVarLengthArray<QChar, 256> right;
  Decode(a, left);
  Decode(b, right);
  // Empty keys are settled before the collator is asked. If only the left one is empty, 1 - 0 = 1
  // puts it after the right one; two empty ones give 0.
  if (left.isEmpty() || right.isEmpty()) return int(left.isEmpty()) - int(right.isEmpty());
  return collator_.compare(QStringView(left.data(), left.size()),
                           QStringView(right.data(), right.size()));
}

}  // namespace print
