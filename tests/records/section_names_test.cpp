// SPDX-License-Identifier: GPL-3.0-or-later
// obor.dat: the five section names, each a length-prefixed name in a 128-byte record.
#include <gtest/gtest.h>

#include "records/section_names_file.h"
#include "tests/support/section_name_record.h"
#include "tests/support/temp_data_dir.h"

namespace {

using records::SectionNamesFile;
using testing_support::SectionNameRecord;
using testing_support::SectionNameRecordOfLength;
using testing_support::TempDataDir;

QString ReadName(const SectionNamesFile& file, int section) {
  // The preset text shows up in the comparison if a read reports success without setting the name.
  QString name = "not read";
  EXPECT_TRUE(file.readName(section, name).ok()) << "section " << section;
  return name;
}

TEST(SectionNames, NamesAreWrittenAndReadBackAfterReopening) {
  TempDataDir dir;
  const QString names[] = {"Beletrie", "Odborná literatura", "Poezie, dramata",
                           "Pro „děti“ a mládež", ""};
  {
    // The inner block ends this object before a second one reads the names, so they must come from
    // the disk.
    SectionNamesFile file(dir.folder());
    ASSERT_TRUE(file.open().ok());
    // Going from 5 down to 1, the first write lands beyond the end of an empty file and the others
    // fill in before it.
    for (int k = 5; k >= 1; --k) ASSERT_TRUE(file.writeName(k, names[k - 1]).ok());
  }
  EXPECT_EQ(dir.size("obor.dat"), 5 * 128);
  SectionNamesFile file(dir.folder());
  ASSERT_TRUE(file.open().ok());
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(ReadName(file, k), names[k - 1]);
}

TEST(SectionNames, RecordIsWrittenAtItsOwnPlaceLeavingAGap) {
  TempDataDir dir;
  SectionNamesFile file(dir.folder());
  ASSERT_TRUE(file.open().ok());
  ASSERT_EQ(dir.size("obor.dat"), 0);
  ASSERT_TRUE(file.writeName(3, u"Próza").ok());

  // Record 3 starts at (3 - 1) * 128 = 256, and the bytes skipped before it are zeros, which read
  // as two names of length 0.
  EXPECT_EQ(dir.read("obor.dat"), QByteArray(256, '\0') + SectionNameRecord("Pr\xF3za"));
  EXPECT_EQ(ReadName(file, 1), "");
  EXPECT_EQ(ReadName(file, 2), "");
  EXPECT_EQ(ReadName(file, 3), "Próza");
  EXPECT_EQ(ReadName(file, 4), "") << "beyond the end of the file";
  EXPECT_EQ(ReadName(file, 5), "");
}

TEST(SectionNames, NameIsCutToTheLongestThatFits) {
  struct Case {
    int length;
    int stored;
  };
  // 128 bytes less the 2 of the length leave 126, so 126 is stored whole and 127 loses its last
  // character.
  for (const Case c : {Case{125, 125}, Case{126, 126}, Case{127, 126}, Case{130, 126}}) {
    SCOPED_TRACE(c.length);
    TempDataDir dir;
    SectionNamesFile file(dir.folder());
    ASSERT_TRUE(file.open().ok());
    QString name;
    // The repeating letters include č, which takes two bytes in UTF-8 but one in the file, so a
    // cut counted in UTF-8 bytes would give another length.
    for (int i = 0; i < c.length; ++i) name += QChar(u"abcčdef"[i % 7]);
    ASSERT_TRUE(file.writeName(1, name).ok());
    const QByteArray bytes = dir.read("obor.dat");
    ASSERT_EQ(bytes.size(), 128);
    EXPECT_EQ(quint8(bytes[0]), c.stored);
    EXPECT_EQ(quint8(bytes[1]), 0);
    EXPECT_EQ(ReadName(file, 1), name.left(c.stored));
  }
}

TEST(SectionNames, StoredRecordsAreReadByTheirLittleEndianLength) {
  struct Case {
    QByteArray record;
    QString name;
  };
  const QByteArray letters = QByteArray(126, 'x');
  // The length decides where a name ends, not a zero byte inside it. 256 is stored as 00 01, so a
  // reader of the low byte alone would find an empty name, and 0xFFFF taken as a signed number
  // would be negative.
  const Case cases[] = {
      {SectionNameRecordOfLength(5, "Hudba a film"), "Hudba"},
      {SectionNameRecordOfLength(0, "Hudba"), ""},  // never named
      {SectionNameRecord(QByteArray("ab\0cd", 5)), QStringView(u"ab\0cd", 5).toString()},
      {SectionNameRecord(letters), QString(126, 'x')},
      {SectionNameRecordOfLength(256, letters), QString(126, 'x')},  // 256: clamped
      {SectionNameRecordOfLength(0xFFFF, letters), QString(126, 'x')},
      {QByteArray("\x03\x00"
                  "ab",
                  4),
       "ab"},  // file ends inside the name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record.left(8).toHex().toStdString());
    TempDataDir dir;
    dir.write("obor.dat", c.record);
    SectionNamesFile file(dir.folder());
    ASSERT_TRUE(file.open().ok());
    EXPECT_EQ(ReadName(file, 1), c.name);
  }
}

TEST(SectionNames, RewritingANameClearsTheLongerOneBeforeIt) {
  TempDataDir dir;
  SectionNamesFile file(dir.folder());
  ASSERT_TRUE(file.open().ok());
  ASSERT_TRUE(file.writeName(2, u"Encyklopedie").ok());
  ASSERT_TRUE(file.writeName(2, u"Atlas").ok());
  // The whole record is compared, so the "lopedie" left over from "Encyklopedie" would show after
  // "Atlas".
  EXPECT_EQ(dir.read("obor.dat").mid(128), SectionNameRecord("Atlas"));
}

}  // namespace
