// SPDX-License-Identifier: GPL-3.0-or-later
// code_page_table ENCODING FILE FOLDINGS: writes, as C++ for records/codepage.cpp, the character
// of each of the 256 bytes of ENCODING as Qt's converter (the system's ICU) decodes them, so that
// the program decodes and encodes its files' text from this table and does not load the converter
// when it starts. Where the converter is missing (a Qt built without ICU) or does not give one
// character a byte, the table says that the code page is not held, and the program refuses to
// start as it did when it asked the converter itself.
// FOLDINGS gets, as C++ for records/text_match.cpp, the two foldings of the searches' test: each
// byte's lower-case letter, and that letter without its diacritics, by Qt's case and
// decomposition of the characters; a search then makes neither when it starts.
#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <cstdio>

namespace {

// The byte of a character in the code page (the lowest, should two bytes decode to it), or -1.
int ByteOf(const QString& decoded, bool held, QChar character) {
  if (!held || character == QChar::ReplacementCharacter || character.isSurrogate()) return -1;
  const qsizetype at = decoded.indexOf(character);
  return at >= 0 && at < 256 ? int(at) : -1;
}

// The letter without its diacritics, when the character is one letter with combining marks
// and the code page holds the bare letter; otherwise -1.
int BareLetter(const QString& decoded, bool held, QChar character) {
  const QString parts = QString(character).normalized(QString::NormalizationForm_D);
  if (parts.size() < 2 || !parts[0].isLetter()) return -1;
  if (!std::all_of(parts.begin() + 1, parts.end(), [](QChar c) { return c.isMark(); })) return -1;
  return ByteOf(decoded, held, parts[0]);
}

// A byte whose folded character the code page cannot hold stays as it is.
QByteArray Foldings(const QString& decoded, bool held) {
  unsigned lower[256];
  unsigned plain[256];
  for (int b = 0; b < 256; ++b) {
    const QChar character = held ? decoded[b] : QChar(QChar::ReplacementCharacter);
    const int folded = ByteOf(decoded, held, character.toLower());
    lower[b] = folded >= 0 ? unsigned(folded) : unsigned(b);
    const QChar lowerCharacter = held ? decoded[lower[b]] : QChar(QChar::ReplacementCharacter);
    const int bare = BareLetter(decoded, held, lowerCharacter);
    plain[b] = bare >= 0 ? unsigned(bare) : lower[b];
  }
  QByteArray text =
      "// Made when the program is built by cmake/code_page_table.cpp from Qt's characters.\n";
  for (const auto& [name, table] : {std::pair{"kLowerFolding", lower}, {"kPlainFolding", plain}}) {
    text += QByteArray("inline constexpr std::array<unsigned char, 256> ") + name + " = {";
    for (int b = 0; b < 256; ++b) {
      text += b % 16 == 0 ? "\n   " : "";
      text += " " + QByteArray::number(table[b]) + ",";
    }
    text += "\n};\n";
  }
  return text;
}

bool Write(const char* name, const QByteArray& text) {
  QFile file(QString::fromLocal8Bit(name));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size() ||
      !file.flush()) {
    std::fprintf(stderr, "code_page_table: %s cannot be written\n", name);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: code_page_table ENCODING FILE FOLDINGS\n", stderr);
    return 2;
  }
  QByteArray all(256, Qt::Uninitialized);
  for (int b = 0; b < 256; ++b) all[b] = char(b);
  QStringDecoder decoder(argv[1]);
  const QString decoded = decoder.isValid() ? QString(decoder(all)) : QString();
  const bool held = decoder.isValid() && !decoder.hasError() && decoded.size() == 256;

  QByteArray text =
      "// Made when the program is built by cmake/code_page_table.cpp from Qt's converter.\n";
  text += "inline constexpr bool kCodePageHeld = ";
  text += held ? "true;\n" : "false;\n";
  text += "inline constexpr char16_t kCodePageCharacters[256] = {";
  for (int b = 0; b < 256; ++b) {
    text += b % 8 == 0 ? "\n   " : "";
    text += QByteArray(" 0x") +
            QByteArray::number(held ? decoded[b].unicode() : 0xFFFD, 16).rightJustified(4, '0') +
            ",";
  }
  text += "\n};\n";
  return Write(argv[2], text) && Write(argv[3], Foldings(decoded, held)) ? 0 : 1;
}
