// SPDX-License-Identifier: GPL-3.0-or-later
// The lock a screen's file is held with keeps out other programs only: a second opening in the
// same program writes as the first does, and a file system that keeps no locks is written as if
// it had one.
#include "records/file_lock.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "records/file_calls.h"
#include "records/record_file.h"
#include "tests/records/record_bytes.h"
#include "tests/support/call_faults.h"
#include "tests/support/temp_data_dir.h"

namespace {

using records::BookPage;
using records::RecordFileOf;
using records_testing::PageOf;
using records_testing::RecordsOf;

TEST(FileLock, SecondOpeningInTheSameProgramWrites) {
  testing_support::TempDataDir dir;
  dir.write(QStringLiteral("t.dat"), RecordsOf("ab"));
  RecordFileOf<BookPage> first(dir.folder(), "t.dat");
  RecordFileOf<BookPage> second(dir.folder(), "t.dat");
  ASSERT_TRUE(first.OpenRecordFile().ok());
  ASSERT_TRUE(second.OpenRecordFile().ok());
  EXPECT_TRUE(second.PutRecord(2, PageOf('x')).ok());
  EXPECT_TRUE(first.PutRecord(1, PageOf('y')).ok());
  EXPECT_EQ(dir.read(QStringLiteral("t.dat")), RecordsOf("yx"));
}

TEST(FileLock, FileSystemWithoutLocksIsWrittenAsBefore) {
  for (const int error : {ENOLCK, EOPNOTSUPP}) {
    testing_support::TempDataDir dir;
    dir.write(QStringLiteral("t.dat"), RecordsOf("ab"));
    RecordFileOf<BookPage> file(dir.folder(), "t.dat");
    records::FileStatus opened;
    {
      // A file system that keeps no locks.
      testing_support::FailingCallsOf noLocks(records::os::Call::Lock, error);
      opened = file.OpenRecordFile();
    }
    EXPECT_TRUE(opened.ok()) << opened.message().toStdString();
    EXPECT_FALSE(file.isReadOnly());
    EXPECT_TRUE(file.PutRecord(3, PageOf('c')).ok());
    EXPECT_EQ(dir.read(QStringLiteral("t.dat")), RecordsOf("abc"));
  }
}

}  // namespace
