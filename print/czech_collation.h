// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Czech alphabetical order, as ICU's collation for the Czech locale gives it: "C" < "Č" < "D",
// "H" < "Ch" < "I", "R" < "Ř", numbers by their value ("2" < "10"), letter case and blanks at
// either end ignored.

#include <QByteArrayView>
#include <QCollator>
#include <QStringView>

namespace print {

class CzechCollation {
 public:
  CzechCollation();
  // Less than 0, 0 or more than 0 as `a` comes before, with or after `b`.
  int compare(QStringView a, QStringView b) const;
  // The same for field bytes in the data files' code page, blanks at either end ignored. An
  // empty text comes after every other, so that rows without the key close the list.
  int compareFields(QByteArrayView a, QByteArrayView b) const;

 private:
  QCollator collator_;
};

}  // namespace print
