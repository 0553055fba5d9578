// SPDX-License-Identifier: GPL-3.0-or-later
// code_page_table ENCODING FILE: writes, as C++ for records/codepage.cpp, the character of each
// of the 256 bytes of ENCODING as Qt's converter (the system's ICU) decodes them, so that the
// program decodes and encodes its files' text from this table and does not load the converter
// when it starts. Where the converter is missing (a Qt built without ICU) or does not give one
// character a byte, the table says that the code page is not held, and the program refuses to
// start as it did when it asked the converter itself.
#include <QFile>
#include <QStringDecoder>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: code_page_table ENCODING FILE\n", stderr);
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
  QFile file(QString::fromLocal8Bit(argv[2]));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size() ||
      !file.flush()) {
    std::fprintf(stderr, "code_page_table: %s cannot be written\n", argv[2]);
    return 1;
  }
  return 0;
}
