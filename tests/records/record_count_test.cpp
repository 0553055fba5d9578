// SPDX-License-Identifier: GPL-3.0-or-later
// Counting the records of a file from its length, and the largest count.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>

#include "records/record_file.h"
#include "records/record_types.h"
#include "tests/records/record_bytes.h"
#include "tests/support/record_texts.h"
#include "tests/support/temp_data_dir.h"

namespace {

using records::BookPage;
using records::FileStatus;
using records::RecordFile;
using records::RecordFileOf;
using records_testing::kPageLength;
using records_testing::PageOf;
using testing_support::TempDataDir;

// Checks how a file's length becomes its record count, when that count is taken and where it stops
// growing. The tests prepare a file in a temporary folder, open it and compare RecordCount with
// the bytes on disk. The count is taken at opening and raised by an append, so a test that changes
// the file from outside has to open it again to see the change. The two tests at the limit extend
// an empty file with ftruncate, which gives it the full length, reading as zeros, without writing
// millions of bytes.
void MakeSparseFile(const TempDataDir& dir, const QString& name, qint64 bytes) {
  QFile file(dir.filePath(name));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(::ftruncate(file.handle(), bytes), 0);
}

TEST(RecordFileCount, RoundsLengthToNearestWholeRecordWithHalvesToEven) {
  struct Case {
    qint64 bytes;
    int count;
  };
  // Dividing by 720 gives the ties: 1080 is 1.5 and goes up to 2, 1800 is 2.5 and goes down to 2,
  // 2520 is 3.5 and goes up to 4. Rounding halves up would fail on 360 and 1800, and plain integer
  // division on 361.
  const Case cases[] = {
      {0, 0},    {720, 1},  {1440, 2}, {2160, 3},  // whole records
      {359, 0},  {360, 0},  {361, 1},              // less than, exactly and over a half
      {1080, 2}, {1800, 2}, {2520, 4}, {3240, 4},  // n and a half: to the even neighbour
      {1079, 1}, {1081, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bytes << " bytes");
    TempDataDir dir;
    dir.write("t.dat", QByteArray(c.bytes, 'x'));
    RecordFile file(dir.folder(), "t.dat", kPageLength);
    EXPECT_TRUE(file.OpenRecordFile().ok());
    EXPECT_EQ(file.RecordCount(), c.count);
    EXPECT_EQ(dir.size("t.dat"), c.bytes) << "opening must not change the file";
  }
}

TEST(RecordFileCount, MissingFileIsCreatedEmptyAndReadsAsEmptyRecord) {
  TempDataDir dir;
  RecordFileOf<BookPage> file(dir.folder(), "new.dat");
  ASSERT_TRUE(file.OpenRecordFile().ok());
  EXPECT_TRUE(QFile::exists(dir.filePath("new.dat")));
  EXPECT_EQ(dir.size("new.dat"), 0);
  EXPECT_EQ(file.RecordCount(), 0);

  // The page starts full of 'x', so the zero bytes expected below can only come from GetRecord.
  // Reading record 1 of a file with no records succeeds and clears the page.
  BookPage page = PageOf('x');
  EXPECT_TRUE(file.GetRecord(1, page).ok());
  EXPECT_EQ(page.bytes(), QByteArray(kPageLength, '\0'));
  EXPECT_EQ(testing_support::Cell(page, 0, records::BookRow::Title), QString());
}

TEST(RecordFileCount, CountIsKeptUntilTheFileIsOpenedAgain) {
  TempDataDir dir;
  dir.write("t.dat", records_testing::RecordsOf("ab"));
  RecordFile file(dir.folder(), "t.dat", kPageLength);
  ASSERT_TRUE(file.OpenRecordFile().ok());
  ASSERT_EQ(file.RecordCount(), 2);

  // The file grows to four records behind the open object. The count stays 2 here and after
  // closing, and only the next OpenRecordFile measures the length again.
  dir.write("t.dat", records_testing::RecordsOf("abcd"));
  EXPECT_EQ(file.RecordCount(), 2);
  file.CloseRecordFile();
  EXPECT_FALSE(file.isOpen());
  EXPECT_EQ(file.RecordCount(), 2);

  ASSERT_TRUE(file.OpenRecordFile().ok());
  EXPECT_EQ(file.RecordCount(), 4);
  dir.write("t.dat", records_testing::RecordsOf("abc"));
  ASSERT_TRUE(file.OpenRecordFile().ok()) << "reopening an open file";
  EXPECT_EQ(file.RecordCount(), 3);
}

TEST(RecordFileCount, LongerFileCountsAsTheLargestCountAndRefusesToGrow) {
  TempDataDir dir;
  // 40000 records make 28,800,000 bytes, well past the largest count, so the count has to be
  // capped at 32,767 instead of following the length.
  const qint64 length = qint64(40000) * kPageLength;
  MakeSparseFile(dir, "big.dat", length);
  RecordFileOf<BookPage> file(dir.folder(), "big.dat");
  ASSERT_TRUE(file.OpenRecordFile().ok());
  ASSERT_EQ(file.RecordCount(), RecordFile::kMaxRecords);

  // Count plus one is the number that appends. Here it would be 32,768, one more than a signed
  // 16-bit number holds, and the refusal has to come before any byte of the file changes.
  const FileStatus refused = file.PutRecord(file.RecordCount() + 1, PageOf('n'));
  EXPECT_EQ(refused.problem(), FileStatus::Problem::TooManyRecords);
  EXPECT_EQ(refused.message(),
            "Soubor „big.dat“ nelze zapsat: soubor už obsahuje největší možný počet záznamů "
            "(32 767).");
  EXPECT_EQ(file.RecordCount(), RecordFile::kMaxRecords);
  EXPECT_EQ(dir.size("big.dat"), length);
  EXPECT_EQ(dir.read("big.dat").left(kPageLength), QByteArray(kPageLength, '\0'))
      << "record 1 must not be overwritten instead";

  EXPECT_TRUE(file.PutRecord(RecordFile::kMaxRecords, PageOf('n')).ok())
      << "the last counted record may still be rewritten";
  EXPECT_EQ(dir.size("big.dat"), length);
  file.CloseRecordFile();
  // Record n starts at byte (n - 1) * 720, so the last counted record lies at 32,766 * 720 =
  // 23,591,520, with uncounted bytes still following it.
  EXPECT_EQ(dir.read("big.dat").mid(qint64(RecordFile::kMaxRecords - 1) * kPageLength, kPageLength),
            records_testing::RecordOf('n'));
}

TEST(RecordFileCount, AppendingTheLastPossibleRecordSucceedsOnce) {
  TempDataDir dir;
  // One record short of the limit: the first append takes the count from 32,766 to 32,767, and the
  // second is refused with the length unchanged.
  const qint64 length = qint64(RecordFile::kMaxRecords - 1) * kPageLength;
  MakeSparseFile(dir, "big.dat", length);
  RecordFileOf<BookPage> file(dir.folder(), "big.dat");
  ASSERT_TRUE(file.OpenRecordFile().ok());
  ASSERT_EQ(file.RecordCount(), RecordFile::kMaxRecords - 1);

  EXPECT_TRUE(file.PutRecord(file.RecordCount() + 1, PageOf('a')).ok());
  EXPECT_EQ(file.RecordCount(), RecordFile::kMaxRecords);
  EXPECT_EQ(dir.size("big.dat"), length + kPageLength);

  EXPECT_EQ(file.PutRecord(file.RecordCount() + 1, PageOf('b')).problem(),
            FileStatus::Problem::TooManyRecords);
  EXPECT_EQ(dir.size("big.dat"), length + kPageLength);
}

}  // namespace
