// SPDX-License-Identifier: GPL-3.0-or-later
// Fixed-width fields as they are stored in the record files.
#include <gtest/gtest.h>

#include <climits>
#include <numeric>

#include "records/record_file.h"
#include "records/record_types.h"
#include "tests/records/record_bytes.h"
#include "tests/support/record_texts.h"
#include "tests/support/temp_data_dir.h"

namespace {

using records::BookPage;
using records::BookRow;
using records::FixedRecord;
using records::RecordFileOf;
using records_testing::kPageLength;
using testing_support::TempDataDir;

// The offset of a book row's title in a page: number, location, year and author come first.
constexpr int kTitleOffset = 4 + 8 + 6 + 24;

// Checks the byte layout of the fixed-width records: where each field lies, how text is cut or
// filled, and how stored bytes are read back. Some tests look at a record's bytes in memory, while
// others pass them through a real file, and WrittenPage does so by putting a page as record 1 of a
// new file and returning the file's content. A book row takes 4 + 8 + 6 + 24 + 30 = 72 bytes and a
// page holds ten rows, which gives the 720 bytes and the offsets used throughout. The last test
// reads several records in one call and checks how the range is limited.
QByteArray WrittenPage(const BookPage& page) {
  TempDataDir dir;
  RecordFileOf<BookPage> file(dir.folder(), "t.dat");
  EXPECT_TRUE(file.OpenRecordFile().ok());
  EXPECT_TRUE(file.PutRecord(1, page).ok());
  file.CloseRecordFile();
  return dir.read("t.dat");
}

TEST(FixedRecordFields, TextIsCutOrBlankFilledToTheFieldWidth) {
  struct Case {
    const char* title;
    QByteArray stored;  // the 30 bytes of the title field
  };
  // The titles have 31, 30, 3 and 0 characters, so they cover one too many, an exact fit, a partly
  // filled field and an empty one.
  const Case cases[] = {
      {"abcdefghijklmnopqrstuvwxyz01234", "abcdefghijklmnopqrstuvwxyz0123"},
      {"abcdefghijklmnopqrstuvwxyz0123", "abcdefghijklmnopqrstuvwxyz0123"},
      {"Kat", "Kat" + QByteArray(27, ' ')},
      {"", QByteArray(30, ' ')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    BookPage page;
    testing_support::SetCell(page, 2, BookRow::Title, QString::fromUtf8(c.title));
    const QByteArray file = WrittenPage(page);
    ASSERT_EQ(file.size(), kPageLength);
    // Row 2 starts at 2 * 72 = 144 and its title 42 bytes later, so the field covers bytes 186 to
    // 215.
    EXPECT_EQ(file.mid(2 * 72 + kTitleOffset, 30), c.stored);
    EXPECT_EQ(file.left(2 * 72 + kTitleOffset), QByteArray(2 * 72 + kTitleOffset, ' '))
        << "the fields before it stay blank";

    BookPage read;
    read.setBytes(file);
    EXPECT_EQ(testing_support::Cell(read, 2, BookRow::Title), QString::fromLatin1(c.stored))
        << "blanks included";
  }
}

TEST(FixedRecordFields, ZeroByteEndsAField) {
  BookPage page;
  page.setBytes(QByteArray(kPageLength, '\0'));
  for (int k = 0; k < page.fieldCount(); ++k)
    EXPECT_EQ(page.shownField(k, false), QString()) << "field " << k;

  QByteArray bytes(kPageLength, ' ');
  // The explicit length of 5 keeps the zero byte and the "cd" after it, which a plain C string
  // would lose. The title field then holds "ab", a zero, "cd" and 25 blanks, and only "ab" may be
  // shown. The author ends just before it and keeps its 24 blanks, since blanks do not end a
  // field.
  bytes.replace(kTitleOffset, 5, QByteArray("ab\0cd", 5));
  page.setBytes(bytes);
  EXPECT_EQ(testing_support::Cell(page, 0, BookRow::Title), "ab");
  EXPECT_EQ(testing_support::Cell(page, 0, BookRow::Author), QString(24, ' '));
}

TEST(FixedRecordFields, ShortFinalRecordReadsAsIfZeroFilled) {
  TempDataDir dir;
  // One whole page and 400 bytes of a second one, enough to count as a record: the second page
  // ends inside the author of row 5 (bytes 378..401 of the page).
  dir.write("t.dat", QByteArray(kPageLength, 'a') + QByteArray(400, 'b'));
  RecordFileOf<BookPage> file(dir.folder(), "t.dat");
  ASSERT_TRUE(file.OpenRecordFile().ok());
  ASSERT_EQ(file.RecordCount(), 2);

  BookPage page;
  ASSERT_TRUE(file.GetRecord(2, page).ok());
  EXPECT_EQ(page.bytes(), QByteArray(400, 'b') + QByteArray(320, '\0'));
  // Row 5 starts at byte 360 and its author at 378. The data stop after byte 399, so 22 of the 24
  // author bytes are 'b' and the zero fill ends the text there. The title starts at 402 and is
  // empty.
  EXPECT_EQ(testing_support::Cell(page, 5, BookRow::Author), QString(22, 'b'));
  EXPECT_EQ(testing_support::Cell(page, 5, BookRow::Title), QString());
  EXPECT_EQ(testing_support::Cell(page, 9, BookRow::OrderNumber), QString());
  EXPECT_EQ(dir.size("t.dat"), kPageLength + 400) << "reading leaves the file alone";
}

TEST(FixedRecordFields, NewRecordIsBlankAndClearBlanksAgain) {
  records::AudioRecord audio;
  EXPECT_EQ(audio.bytes(), QByteArray(724, ' '));
  // The zeros make sure that clear really writes blanks; on a new record, which is blank already,
  // a clear that did nothing would pass.
  audio.setBytes(QByteArray(724, '\0'));
  audio.clear();
  EXPECT_EQ(audio.bytes(), QByteArray(724, ' '));
}

// Filling one field must change exactly the bytes the file layout gives it.
template <typename Record>
void ExpectLayout(const std::vector<int>& widths) {
  Record record;
  // A wrong number of fields stops the check here, before the loop uses widths[k] and setField for
  // fields that only one side has.
  ASSERT_EQ(record.fieldCount(), int(widths.size()));
  ASSERT_EQ(record.length(), std::accumulate(widths.begin(), widths.end(), 0));
  int offset = 0;
  for (int k = 0; k < int(widths.size()); ++k) {
    Record filled;
    // The text is five characters too long on purpose: a setField that did not cut it would spill
    // into the next field and break the comparison. Every pass starts from a new blank record, so
    // only field k may differ from blanks.
    filled.setField(k, QString(widths[k] + 5, u'#'));
    QByteArray expected(record.length(), ' ');
    expected.replace(offset, widths[k], QByteArray(widths[k], '#'));
    ASSERT_EQ(filled.bytes(), expected) << "field " << k;
    offset += widths[k];
  }
}

// Builds a width list from the leading fields followed by the group repeated. Repeated({22, 22},
// 20, {34}) gives 22 widths adding up to 44 + 680 = 724, the length of an AudioRecord. The vectors
// are taken by value, so the one extended is the function's own copy.
std::vector<int> Repeated(std::vector<int> leading, int times, std::vector<int> group) {
  for (int i = 0; i < times; ++i) leading.insert(leading.end(), group.begin(), group.end());
  return leading;
}

TEST(FixedRecordFields, EveryRecordTypeHasItsFileLayout) {
  {
    SCOPED_TRACE("BookPage");
    ExpectLayout<records::BookPage>(Repeated({}, 10, {4, 8, 6, 24, 30}));
  }
  {
    SCOPED_TRACE("VideoPage");
    ExpectLayout<records::VideoPage>(Repeated({}, 10, {4, 4, 6, 28, 30}));
  }
  {
    SCOPED_TRACE("DiskPage");
    ExpectLayout<records::DiskPage>(Repeated({}, 10, {4, 32, 70}));
  }
  {
    SCOPED_TRACE("AudioRecord");
    ExpectLayout<records::AudioRecord>(Repeated({22, 22}, 20, {34}));
  }
  {
    SCOPED_TRACE("CdRecord");
    ExpectLayout<records::CdRecord>(Repeated({22, 22}, 20, {36}));
  }
  {
    SCOPED_TRACE("LoanRecord");
    ExpectLayout<records::LoanRecord>(Repeated({50, 10, 10}, 20, {34}));
  }
  {
    SCOPED_TRACE("NotesPage");
    ExpectLayout<records::NotesPage>({2200});
  }
}

// Each field's bytes are where filling that field writes, and come as stored: zero bytes and
// blanks included, nothing of the neighbouring fields.
template <typename Record>
void ExpectFieldBytesWhereTheFieldIsWritten() {
  for (int k = 0; k < Record().fieldCount(); ++k) {
    Record record;
    record.setBytes({});  // all zero, so the one filled field stands out
    const int width = record.fieldWidth(k);
    // The last two bytes are a zero and a byte above 0x7F, which tell raw bytes from shown text.
    // For a field of width 4 this is "##", 0x00, 0xE8: fieldBytes has to return all four, while
    // shownField stops after "##". The width must be at least 2.
    const QByteArray stored = QByteArray(width - 2, '#') + QByteArray("\0\xE8", 2);
    record.setField(k, QString(width - 2, u'#'));
    // The rest of the record holds only zeros and fill, so the first '#' marks where setField
    // began to write. This ties fieldOffset to the actual write before the offset is used to place
    // the raw bytes.
    EXPECT_EQ(record.bytes().indexOf('#'), record.fieldOffset(k)) << "field " << k;
    QByteArray bytes = record.bytes();
    bytes.replace(record.fieldOffset(k), width, stored);
    record.setBytes(bytes);
    ASSERT_EQ(record.fieldBytes(k), stored) << "field " << k;
    EXPECT_EQ(record.shownField(k, false), QString(width - 2, u'#'));
  }
}

TEST(FixedRecordFields, FieldBytesAreTheStoredBytesAtTheFieldsOffset) {
  {
    SCOPED_TRACE("BookPage");
    ExpectFieldBytesWhereTheFieldIsWritten<records::BookPage>();
  }
  {
    SCOPED_TRACE("LoanRecord");
    ExpectFieldBytesWhereTheFieldIsWritten<records::LoanRecord>();
  }
  {
    SCOPED_TRACE("NotesPage");
    ExpectFieldBytesWhereTheFieldIsWritten<records::NotesPage>();
  }
  BookPage page;
  // Checks the offset against a figure worked out by hand, 2 * 72 + 42 = 186, because the
  // comparisons above only show that the record's own methods agree with each other.
  EXPECT_EQ(page.fieldOffset(testing_support::CellField<BookPage>(2, BookRow::Title)),
            2 * 72 + kTitleOffset);
}

TEST(RecordFileBulkRead, ReadsTheRangeCutToTheCountedRecords) {
  using records_testing::RecordsOf;
  TempDataDir dir;
  // Three whole pages and 400 bytes of a fourth, which counts as a record.
  const QByteArray shortLast = QByteArray(400, 'd') + QByteArray(kPageLength - 400, '\0');
  dir.write("t.dat", RecordsOf("abc") + QByteArray(400, 'd'));
  records::RecordFile file(dir.folder(), "t.dat", kPageLength);
  ASSERT_TRUE(file.OpenRecordFile().ok());
  ASSERT_EQ(file.RecordCount(), 4);

  struct Case {
    int first, count;
    QByteArray read;
  };
  // Raising first does not shorten the count: from 0 with count 2 the result is records 1 and 2.
  // With INT_MAX the sum of first and count does not fit an int, so the range has to be cut
  // without forming that sum in an int.
  const Case cases[] = {
      {1, 4, RecordsOf("abc") + shortLast},
      {2, 2, RecordsOf("bc")},
      {3, 100, RecordsOf("c") + shortLast},  // cut at the count
      {0, 2, RecordsOf("ab")},               // first raised to 1
      {-5, 1, RecordsOf("a")},
      {4, 1, shortLast},
      {5, 3, {}},  // beyond the last record
      {2, 0, {}},
      {2, -1, {}},
      {2, INT_MAX, RecordsOf("bc") + shortLast},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "first " << c.first << ", count " << c.count);
    // The buffer starts with other text, so the cases that expect nothing also show that
    // readRecords empties it instead of leaving the old content.
    QByteArray read = "not read";
    EXPECT_TRUE(file.readRecords(c.first, c.count, read).ok());
    EXPECT_EQ(read, c.read);
  }
  EXPECT_EQ(dir.size("t.dat"), 3 * kPageLength + 400) << "reading leaves the file alone";
}

}  // namespace
