// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/fonts.h"

#include <QHash>
#include <cmath>

namespace forms {

namespace {

// Builds the QFont for a control from a table's font choice, and the Greek text for captions in
// the Symbol font. MakeFont() maps the family by name and kind, then converts points to pixels; a
// choice without a family goes to DefaultControlFont(), and its points and bold are then ignored.
QString SansSerifFor(Kind kind) {
  return kind == Kind::Label ? QStringLiteral("DejaVu Sans") : QStringLiteral("Liberation Sans");
}

QString InstalledFamily(const char* family, Kind kind) {
  static const QHash<QString, QString> kFamilies{
      {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
      {QStringLiteral("symbol"), QStringLiteral("DejaVu Serif")},
  };
  // Only the lookup key is in lower case; a family without an entry comes back with its own
  // spelling.
  const QString name = QString::fromUtf8(family).toLower();
  if (name == QStringLiteral("ms sans serif")) return SansSerifFor(kind);
  return kFamilies.value(name, QString::fromUtf8(family));
}

// At 96 dots per inch a point is 96/72 pixels: 8.25 points give exactly 11, and 10 points give
// 13.33, rounded to 13.
int PixelSize(double points) {
  return int(std::lround(points * 96.0 / 72.0));
}

}  // namespace

QFont MakeFont(const FontChoice& choice, Kind kind) {
  if (choice.family == nullptr) return DefaultControlFont(kind);
  QFont font(InstalledFamily(choice.family, kind));
  font.setPixelSize(PixelSize(choice.points));
  font.setBold(choice.bold);
  font.setStyleHint(IsSymbolFont(choice) ? QFont::Serif : QFont::AnyStyle);
  return font;
}

QFont DefaultControlFont(Kind kind) {
  QFont font(SansSerifFor(kind));
  font.setPixelSize(PixelSize(8.25));
  return font;
}

bool IsSymbolFont(const FontChoice& choice) {
  return choice.family != nullptr &&
         QString::fromUtf8(choice.family).compare(QStringLiteral("Symbol"), Qt::CaseInsensitive) ==
             0;
}

QString SymbolText(const QString& latin) {
  // The letters of the Symbol font's Latin positions, a to z.
  static const QString kSmall = QStringLiteral("αβχδεφγηιϕκλμνοπθρστυϖωξψζ");
  static const QString kCapital = QStringLiteral("ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ");
  QString greek = latin;
  for (QChar& c : greek) {
    // The offset from the first letter is the index: "c" gives 2, the third entry "χ". Digits,
    // blanks and signs stay as they are.
    if (c >= u'a' && c <= u'z')
      c = kSmall[c.unicode() - u'a'];
    else if (c >= u'A' && c <= u'Z')
      c = kCapital[c.unicode() - u'A'];
  }
  return greek;
}

}  // namespace forms
