#include "records/codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace records {

namespace {

constexpr const char kCodePage[] = "windows-1250";

QString DecodeAll(QByteArrayView bytes) {
  QStringDecoder decoder(kCodePage);
  return decoder(bytes);
}

// The encoding of one character, or "?" when the code page cannot hold it. A character counts
// as held only when it decodes back to itself, so no look-alike ever replaces it.
QByteArray EncodeCharacter(QStringView character) {
  QStringEncoder encoder(kCodePage);
  QByteArray bytes = encoder(character);
  if (encoder.hasError() || bytes.size() != 1 || DecodeAll(bytes) != character) return "?";
  return bytes;
}

}  // namespace

QString DecodeText(QByteArrayView bytes) {
  const qsizetype end = bytes.indexOf('\0');
  return DecodeAll(end < 0 ? bytes : bytes.first(end));
}

QByteArray EncodeText(QStringView text) {
  {
    QStringEncoder encoder(kCodePage);
    QByteArray bytes = encoder(text);
    if (!encoder.hasError() && bytes.size() == text.size() && DecodeAll(bytes) == text) {
      return bytes;
    }
  }
  QByteArray bytes;
  bytes.reserve(text.size());
  for (qsizetype i = 0; i < text.size();) {
    const bool pair =
        i + 1 < text.size() && text[i].isHighSurrogate() && text[i + 1].isLowSurrogate();
    const qsizetype units = pair ? 2 : 1;
    bytes += EncodeCharacter(text.sliced(i, units));
    i += units;
  }
  return bytes;
}

QString KeepEncodable(QStringView text) {
  return DecodeAll(EncodeText(text));
}

QByteArray FixedField(QStringView text, int width) {
  QByteArray bytes = EncodeText(text);
  if (bytes.size() > width) bytes.truncate(width);
  return bytes.leftJustified(width, ' ');
}

}  // namespace records
