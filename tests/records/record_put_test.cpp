// SPDX-License-Identifier: GPL-3.0-or-later
// Which record PutRecord writes and GetRecord reads for a given number.
#include <gtest/gtest.h>

#include "records/record_file.h"
#include "records/record_types.h"
#include "tests/records/record_bytes.h"
#include "tests/support/temp_data_dir.h"

namespace {

using records::BookPage;
using records::RecordFileOf;
using records_testing::kPageLength;
using records_testing::PageOf;
using records_testing::RecordOf;
using records_testing::RecordsOf;
using testing_support::TempDataDir;

// Runs a record file of book pages in a temporary folder and compares both what the calls report
// and the raw bytes on disk. Records count from 1, and a number below that acts on the first
// record. A number that is too large means the place after the last record for a write, but the
// last record itself for a read. A write can therefore lengthen the file by one record at most and
// never leaves a gap.
TEST(RecordFilePut, NumberIsClampedToTheRecordsAndOnePastThem) {
  struct Case {
    const char* before;  // one letter per record in the file
    int n;
    const char* after;  // the file once 'N' has been written as record n
  };
  const Case cases[] = {
      {"", 1, "N"},       {"", 0, "N"},       {"", 9, "N"},
      {"abc", 5, "abcN"}, {"abc", 4, "abcN"}, {"abc", 2, "aNc"},
      {"abc", 3, "abN"},  {"abc", 0, "Nbc"},  {"abc", -7, "Nbc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "\"" << c.before << "\", record " << c.n);
    TempDataDir dir;
    dir.write("t.dat", RecordsOf(c.before));
    RecordFileOf<BookPage> file(dir.folder(), "t.dat");
    ASSERT_TRUE(file.OpenRecordFile().ok());
    // With "abc" in the file, 5 is brought down to 4 and 'N' is appended, while -7 is brought up
    // to 1 and replaces 'a'.
    EXPECT_TRUE(file.PutRecord(c.n, PageOf('N')).ok());
    EXPECT_EQ(file.RecordCount(), qstrlen(c.after));
    file.CloseRecordFile();
    EXPECT_EQ(dir.read("t.dat"), RecordsOf(c.after));
  }
}

TEST(RecordFilePut, AppendedRecordsAreCountedAndReadBack) {
  TempDataDir dir;
  RecordFileOf<BookPage> file(dir.folder(), "t.dat");
  ASSERT_TRUE(file.OpenRecordFile().ok());
  for (const char fill : QByteArray("xyz")) {
    // The count is asked for anew on each pass, so the three pages go to records 1, 2 and 3.
    ASSERT_TRUE(file.PutRecord(file.RecordCount() + 1, PageOf(fill)).ok());
  }
  EXPECT_EQ(file.RecordCount(), 3);
  BookPage page;
  ASSERT_TRUE(file.GetRecord(2, page).ok());
  EXPECT_EQ(page.bytes(), RecordOf('y'));

  // The file is opened again without being closed first, and the count must still be 3.
  ASSERT_TRUE(file.OpenRecordFile().ok());
  EXPECT_EQ(file.RecordCount(), 3);
  EXPECT_EQ(dir.read("t.dat"), RecordsOf("xyz"));
}

TEST(RecordFileGet, NumberIsClampedToTheRecords) {
  struct Case {
    int n;
    char record;
  };
  const Case cases[] = {{1, 'a'}, {2, 'b'}, {3, 'c'}, {4, 'c'}, {32767, 'c'}, {0, 'a'}, {-3, 'a'}};
  TempDataDir dir;
  dir.write("t.dat", RecordsOf("abc"));
  RecordFileOf<BookPage> file(dir.folder(), "t.dat");
  ASSERT_TRUE(file.OpenRecordFile().ok());
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "record " << c.n);
    BookPage page;
    EXPECT_TRUE(file.GetRecord(c.n, page).ok());
    EXPECT_EQ(page.bytes(), RecordOf(c.record));
  }
}

}  // namespace
