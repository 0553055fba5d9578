// SPDX-License-Identifier: GPL-3.0-or-later
// A file that another program makes shorter or longer while it is open: the next write or read
// behind the end says so and writes nothing, the count is taken again, and no gap of zero
// records ever arises. A file that another one replaced under its name is never written; the
// name is followed to the new one.
#include <gtest/gtest.h>

#include <QFile>
#include <cstdio>

#include "records/record_file.h"
#include "records/record_types.h"
#include "tests/records/record_bytes.h"
#include "tests/support/temp_data_dir.h"

namespace {

using records::FileStatus;
using records_testing::PageOf;
using records_testing::RecordsOf;
using testing_support::TempDataDir;

TEST(ChangedLength, WriteIsRefusedAndTheCountTakenAgain) {
  struct Case {
    const char* what;
    QByteArray changedTo;
    int put;                // the record written after the change
    QByteArray afterRetry;  // the file once that write is tried again
    const char* message;
  };
  const Case cases[] = {
      {"cut short", RecordsOf("abcde"), 8, RecordsOf("abcdeN"),
       "Soubor „t.dat“ mezitím změnil jiný program: místo 12 záznamů jich má teď 5. Nic se "
       "nezapsalo; program počítá s novým počtem."},
      {"grown", RecordsOf("abcdefghijklmn"), 13, RecordsOf("abcdefghijklNn"),
       "Soubor „t.dat“ mezitím změnil jiný program: místo 12 záznamů jich má teď 14. Nic se "
       "nezapsalo; program počítá s novým počtem."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDataDir dir;
    dir.write("t.dat", RecordsOf("abcdefghijkl"));
    records::RecordFileOf<records::BookPage> file(dir.folder(), "t.dat");
    ASSERT_TRUE(file.OpenRecordFile().ok());
    dir.write("t.dat", c.changedTo);

    const FileStatus put = file.PutRecord(c.put, PageOf('N'));
    EXPECT_EQ(put.problem(), FileStatus::Problem::FileChanged);
    EXPECT_EQ(put.message(), QString::fromUtf8(c.message));
    EXPECT_EQ(dir.read("t.dat"), c.changedTo) << "nothing written";
    EXPECT_EQ(file.RecordCount(), c.changedTo.size() / 720);

    EXPECT_TRUE(file.PutRecord(c.put, PageOf('N')).ok());
    EXPECT_EQ(dir.read("t.dat"), c.afterRetry) << "no zero record in between";
  }
}

TEST(ChangedLength, RecordBehindTheNewEndIsNotReadAsZeros) {
  TempDataDir dir;
  dir.write("t.dat", RecordsOf("abcdefghijkl"));
  records::RecordFileOf<records::BookPage> file(dir.folder(), "t.dat");
  ASSERT_TRUE(file.OpenRecordFile().ok());
  dir.write("t.dat", RecordsOf("abcde"));
  records::BookPage page;
  EXPECT_EQ(file.GetRecord(8, page).problem(), FileStatus::Problem::FileChanged);
  EXPECT_EQ(file.RecordCount(), 5);
  EXPECT_TRUE(file.GetRecord(8, page).ok());
  EXPECT_EQ(page.bytes(), RecordsOf("e")) << "clamped to the last record there is";
  EXPECT_EQ(dir.read("t.dat"), RecordsOf("abcde"));
}

TEST(ChangedLength, FileReplacedUnderItsNameIsNotWrittenAndTheNameIsFollowed) {
  TempDataDir dir;
  dir.write("t.dat", RecordsOf("abc"));
  records::RecordFileOf<records::BookPage> file(dir.folder(), "t.dat");
  ASSERT_TRUE(file.OpenRecordFile().ok());
  dir.write("t.new", RecordsOf("xyzw"));
  ASSERT_EQ(std::rename(QFile::encodeName(dir.filePath("t.new")).constData(),
                        QFile::encodeName(dir.filePath("t.dat")).constData()),
            0);

  const FileStatus put = file.PutRecord(2, PageOf('N'));
  EXPECT_EQ(put.problem(), FileStatus::Problem::FileReplaced);
  EXPECT_EQ(put.message(), QString::fromUtf8("Soubor „t.dat“ mezitím nahradil jiný program (nebo "
                                             "ho sem přinesla synchronizace z jiného počítače). "
                                             "Do nahrazeného souboru se nic nezapsalo; program "
                                             "otevře nový."));
  bool replaced = false;
  ASSERT_TRUE(file.followName(replaced).ok());
  EXPECT_TRUE(replaced);
  EXPECT_EQ(file.RecordCount(), 4);
  EXPECT_TRUE(file.PutRecord(2, PageOf('N')).ok());
  EXPECT_EQ(dir.read("t.dat"), RecordsOf("xNzw"));
  ASSERT_TRUE(file.followName(replaced).ok());
  EXPECT_FALSE(replaced) << "the name leads to the file open now";
}

}  // namespace
