// SPDX-License-Identifier: GPL-3.0-or-later
// Text in the single-byte Central European code page of the data files.
#include <gtest/gtest.h>

#include <QStringDecoder>

#include "records/codepage.h"
#include "records/record_file.h"
#include "records/record_types.h"
#include "tests/records/record_bytes.h"
#include "tests/support/record_texts.h"
#include "tests/support/temp_data_dir.h"

namespace {

using records::BookPage;
using records::BookRow;
using records::RecordFileOf;
using records_testing::kPageLength;
using testing_support::TempDataDir;

// Each text goes both ways, to bytes and back, and KeepEncodable must leave it alone because the
// code page holds all of its letters.
TEST(CodePage, CzechLettersEncodeToTheirBytes) {
  struct Case {
    const char* text;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"č", "\xE8"},
      {"Ž", "\x8E"},
      {"ř", "\xF8"},
      {"ů", "\xF9"},
      {"Š", "\x8A"},
      {"ť", "\x9D"},
      {"á", "\xE1"},
      {"Ď", "\xCF"},
      {"€", "\x80"},
      {"„", "\x84"},
      {"Příliš žluťoučký kůň", "P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(records::EncodeText(text), c.bytes);
    EXPECT_EQ(records::DecodeText(c.bytes), text);
    EXPECT_EQ(records::KeepEncodable(text), text);
  }
}

// The table that the program was built with is the one that Qt's converter gives now.
TEST(CodePage, EveryByteIsTheCharacterOfQtsConverter) {
  EXPECT_EQ(records::CodePageProblem(), QString());
  QByteArray all(256, Qt::Uninitialized);
  for (int b = 0; b < 256; ++b) all[b] = char(b);
  QStringDecoder decoder("windows-1250");
  const QString decoded = decoder(all);
  ASSERT_EQ(decoded.size(), 256);
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    EXPECT_EQ(records::CharacterOfByte(uchar(b)), decoded[b]);
    EXPECT_EQ(records::DecodeBytes(all.mid(b, 1)), decoded.mid(b, 1));
  }
}

TEST(CodePage, CharacterTheCodePageCannotHoldBecomesOneQuestionMark) {
  struct Case {
    const char* text;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"a😀b", "a?b"},            // a character outside the basic plane: two UTF-16 units, one "?"
      {"中文", "??"},            // Chinese letters
      {"À", "?"},                // a Latin letter of another code page, not its look-alike "A"
      {"Ａ", "?"},               // a full-width letter, not "A"
      {"x\xC3\x9Fy", "x\xDFy"},  // but ß is in the code page
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(records::EncodeText(text), c.bytes);
    // KeepEncodable gives the text as it would come back from a file, so what a box shows after it
    // is what a saved record will hold.
    EXPECT_EQ(records::KeepEncodable(text), records::DecodeText(c.bytes));
  }
  // Half of a surrogate pair, which valid UTF-8 cannot express, so it is built from the code unit.
  // It becomes one "?" and must not take the following "z" with it.
  const QChar loneSurrogate(char16_t(0xD800));
  EXPECT_EQ(records::EncodeText(QString(loneSurrogate) + u'z'), "?z");
}

TEST(CodePage, EmojiTakesOneByteOfAField) {
  BookPage page;
  testing_support::SetCell(page, 0, BookRow::Year, QString::fromUtf8("😀12345678"));
  // The year of the first row is the 6 bytes at offset 12. The emoji becomes one "?", leaving room
  // for five digits: "?12345678" is cut to "?12345".
  EXPECT_EQ(page.bytes().mid(12, 6), "?12345");
  EXPECT_EQ(testing_support::Cell(page, 0, BookRow::Year), "?12345");
}

// Five byte values have no character in this code page. They are read as the control characters of
// the same number, U+0081 for 0x81, which lets EncodeText return the same byte instead of "?".
TEST(CodePage, UndefinedBytesComeBackUnchanged) {
  const QByteArray undefined("\x81\x83\x88\x90\x98", 5);
  const QString read = records::DecodeText(undefined);
  ASSERT_EQ(read.size(), 5);
  EXPECT_EQ(read, QString::fromUtf16(u"\u0081\u0083\u0088\u0090\u0098"));
  EXPECT_EQ(records::EncodeText(read), undefined);
  EXPECT_EQ(records::KeepEncodable(read), read);
}

TEST(CodePage, UndefinedBytesSurviveReadingAndWritingARecord) {
  TempDataDir dir;
  QByteArray stored(kPageLength, ' ');
  // Undefined bytes at the very start of the record, in the first field.
  stored.replace(0, 5, QByteArray("\x81\x83\x88\x90\x98", 5));
  // Rows are 72 bytes long, so this lies in the second row. It mixes undefined bytes with Czech
  // letters, a blank and a plain "x", to show that neighbours do not disturb each other.
  stored.replace(72 + 42, 7, QByteArray("\xE8\x8E\x81 \x98\x90x", 7));
  dir.write("t.dat", stored);

  RecordFileOf<BookPage> file(dir.folder(), "t.dat");
  ASSERT_TRUE(file.OpenRecordFile().ok());
  BookPage read;
  ASSERT_TRUE(file.GetRecord(1, read).ok());
  // Copy every field through its text, as the pages do, and write the copy back.
  BookPage copy;
  // The copy starts as a new page and gets each field as text, so any byte lost in decoding,
  // encoding or filling up with blanks shows in the comparison below.
  for (int k = 0; k < read.fieldCount(); ++k) copy.setField(k, read.shownField(k, false));
  ASSERT_TRUE(file.PutRecord(1, copy).ok());
  // Closed before the file is compared, so that the comparison sees the finished file.
  file.CloseRecordFile();
  EXPECT_EQ(dir.read("t.dat"), stored);
}

// The length counts encoded bytes, one for each of these letters: three letters in a field of 5
// get two blanks, five letters in a field of 3 lose the last two, and an empty text gives blanks.
TEST(CodePage, FixedFieldCutsAndFillsEncodedBytes) {
  EXPECT_EQ(records::FixedField(u"čřž", 5), "\xE8\xF8\x9E  ");
  EXPECT_EQ(records::FixedField(u"čřžšý", 3), "\xE8\xF8\x9E");
  EXPECT_EQ(records::FixedField(u"", 2), "  ");
}

}  // namespace
