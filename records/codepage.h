// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text in the data files is single-byte Central European text (Windows code page 1250).

#include <QByteArray>
#include <QString>

namespace records {

// Why the program cannot work with its files, or nothing when it can: without a converter for the
// code page (a Qt built without ICU) every byte would be shown as a replacement character, and
// then written back as one. The files' own code page was decoded when the program was built, so
// asking about it loads no converter; any other is asked of Qt's converter.
QString CodePageProblem(const char* encoding = "windows-1250");

// Decodes field bytes up to the first zero byte (a never-written, zero-filled field reads as
// empty). Bytes that the code page leaves undefined come back as the control characters of the
// same number, so they are written back unchanged.
QString DecodeText(QByteArrayView bytes);

// Decodes every byte, zero bytes included (a length-prefixed name may hold them).
QString DecodeBytes(QByteArrayView bytes);

// Encodes text in the code page; a character it cannot hold becomes "?".
QByteArray EncodeText(QStringView text);

// The text as the code page will keep it: every character it cannot hold (an emoji, a Chinese
// letter) replaced by "?". Text boxes apply this as soon as text is typed or pasted.
QString KeepEncodable(QStringView text);

// The character that one byte stands for.
QChar CharacterOfByte(uchar byte);
// The byte that holds a character, or -1 when the code page has none for it.
int ByteOfCharacter(QChar character);

// A fixed-width field: the encoded text cut to `width` bytes or filled with blanks up to it.
QByteArray FixedField(QStringView text, int width);

}  // namespace records
