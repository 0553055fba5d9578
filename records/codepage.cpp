// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/codepage.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace records {

namespace {

// kCodePageHeld and kCodePageCharacters: the character of each byte of the files' code page as
// the converter of the system's ICU decodes it, taken when the program was built
// (cmake/code_page_table.cpp), so that no converter is loaded while it runs.
#include "code_page_1250.inc"

constexpr char kFilesCodePage[] = "windows-1250";

// The code page both ways. A byte that the converter turns into anything but one character
// (none is known) holds no character.
class CodePageTables {
 public:
  CodePageTables() {
    int held = 0;
    for (int b = 0; b < 256; ++b) {
      const QChar c =
          kCodePageHeld ? QChar(kCodePageCharacters[b]) : QChar(QChar::ReplacementCharacter);
      characters_[b] = c;
      if (c != QChar::ReplacementCharacter && !c.isSurrogate()) {
        bytes_[held++] = {c.unicode(), uchar(b)};
      }
    }
    held_ = held;
    // Stable, so that of two bytes with the same character (none is known) the lower one wins.
    std::stable_sort(bytes_.begin(), bytes_.begin() + held_,
                     [](const auto& a, const auto& b) { return a.first < b.first; });
  }

  QChar character(uchar byte) const { return characters_[byte]; }

  // Searches only the held_ sorted entries, as the zero-filled rest would break the order.
  // lower_bound may stop at a larger character, hence the test for equality. "€" (U+20AC) gives
  // 128; the int result keeps -1 apart from every byte value.
  int byte(QChar character) const {
    const auto end = bytes_.begin() + held_;
    const auto found =
        std::lower_bound(bytes_.begin(), end, character.unicode(),
                         [](const auto& entry, char16_t c) { return entry.first < c; });
    return found != end && found->first == character.unicode() ? found->second : -1;
  }

 private:
  std::array<QChar, 256> characters_;
  std::array<std::pair<char16_t, uchar>, 256> bytes_{};
  int held_ = 0;
};

// Built on first use, which C++ guards against concurrent callers, and constant from then on.
const CodePageTables& Tables() {
  static const CodePageTables tables;
  return tables;
}

QString DecodeAll(QByteArrayView bytes) {
  const CodePageTables& tables = Tables();
  QString text(bytes.size(), Qt::Uninitialized);
  QChar* out = text.data();
  // A plain char may be negative: without the cast, byte 0x80 would index at -128.
  for (const char b : bytes) *out++ = tables.character(uchar(b));
  return text;
}

// The files' own code page was decoded when the program was built; any other is asked of the
// converter.
bool Usable(const char* encoding) {
  if (std::strcmp(encoding, kFilesCodePage) == 0) return kCodePageHeld;
  QByteArray all(256, Qt::Uninitialized);
  for (int b = 0; b < 256; ++b) all[b] = char(b);
  QStringDecoder decoder(encoding);
  return decoder.isValid() && QString(decoder(all)).size() == 256 && !decoder.hasError();
}

}  // namespace

QString CodePageProblem(const char* encoding) {
  if (Usable(encoding)) return {};
  return QStringLiteral(
             "Program nelze spustit: chybí převod znaků kódové stránky %1, ve které jsou uloženy "
             "texty datových souborů (knihovna Qt je sestavena bez ICU). Bez něj by se texty "
             "zobrazily a uložily chybně.")
      .arg(QString::fromLatin1(encoding));
}

QChar CharacterOfByte(uchar byte) {
  return Tables().character(byte);
}

int ByteOfCharacter(QChar character) {
  return Tables().byte(character);
}

QString DecodeBytes(QByteArrayView bytes) {
  return DecodeAll(bytes);
}

QString DecodeText(QByteArrayView bytes) {
  const qsizetype end = bytes.indexOf('\0');
  return DecodeAll(end < 0 ? bytes : bytes.first(end));
}

// A character outside the basic plane (two UTF-16 units) is one character, so one "?".
QByteArray EncodeText(QStringView text) {
  const CodePageTables& tables = Tables();
  // Each UTF-16 unit gives at most one byte, so this size is enough; the surplus is cut at the
  // end.
  QByteArray bytes(text.size(), Qt::Uninitialized);
  qsizetype n = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const int b = tables.byte(text[i]);
    bytes[n++] = b >= 0 ? char(b) : '?';
    // Skips the second half of a pair: "a", an emoji and "b" are four units but become the three
    // bytes "a?b". A lone surrogate gives one "?" too.
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
  }
  bytes.truncate(n);
  return bytes;
}

// Goes there and back through the code page, past any zero character, where DecodeText() would
// stop.
QString KeepEncodable(QStringView text) {
  return DecodeAll(EncodeText(text));
}

QByteArray FixedField(QStringView text, int width) {
  QByteArray bytes = EncodeText(text);
  // The cut comes after encoding because the width counts bytes. At width 5, "abcdefg" becomes
  // "abcde" and "ab" gets three blanks; leftJustified() alone would leave the longer text uncut.
  if (bytes.size() > width) bytes.truncate(width);
  return bytes.leftJustified(width, ' ');
}

}  // namespace records
