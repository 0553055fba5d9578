// SPDX-License-Identifier: GPL-3.0-or-later
// The rollback journal beside a data file: a write cut off part-way is undone at the next
// opening, a journal torn while it was written is ignored, and a folder that takes no journal
// still lets a writable file be written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCryptographicHash>
#include <QFile>
#include <cstdio>

#include "records/journal_encoding.h"
#include "records/record_file.h"
#include "records/record_types.h"
#include "records/rollback_journal.h"
#include "tests/records/record_bytes.h"
#include "tests/support/call_faults.h"
#include "tests/support/file_limits.h"
#include "tests/support/temp_data_dir.h"

namespace {

using records::FileStatus;
using records::RollbackJournal;
using records_testing::kPageLength;
using records_testing::PageOf;
using records_testing::RecordOf;
using records_testing::RecordsOf;
using testing_support::FailingCall;
using testing_support::TempDataDir;

using BookFile = records::RecordFileOf<records::BookPage>;

// The journal is the first file written, the record the second: cutting the second write short
// and failing everything after it is a crash in the middle of the record.
const testing_support::Fault kCrashInTheRecord{"crash", EIO, true, true, {}};
constexpr int kRecordWrite = 2;

QString JournalOf(const TempDataDir& dir) {
  return RollbackJournal::PathFor(dir.filePath("t.dat"));
}

// Leaves "t.dat" as a crash in the middle of writing 'N' as record n of "abc" leaves it.
void CrashWhileWriting(const TempDataDir& dir, int n) {
  dir.write("t.dat", RecordsOf("abc"));
  BookFile file(dir.folder(), "t.dat");
  ASSERT_TRUE(file.OpenRecordFile().ok());
  FailingCall crash(kRecordWrite, kCrashInTheRecord);
  EXPECT_FALSE(file.PutRecord(n, PageOf('N')).ok());
  ASSERT_TRUE(crash.struck());
}

TEST(Journal, RecordTornByACrashIsPutBackWhenTheFileIsOpened) {
  struct Case {
    int n;
    QByteArray torn;
  };
  const QByteArray half = RecordOf('N', kPageLength / 2);
  const Case cases[] = {
      {2, RecordOf('a') + half + RecordOf('b').mid(kPageLength / 2) + RecordOf('c')},
      {4, RecordsOf("abc") + half},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    TempDataDir dir;
    CrashWhileWriting(dir, c.n);
    ASSERT_EQ(dir.read("t.dat"), c.torn);
    ASSERT_TRUE(QFile::exists(JournalOf(dir)));

    BookFile file(dir.folder(), "t.dat");
    EXPECT_TRUE(file.OpenRecordFile().ok());
    EXPECT_EQ(file.RecordCount(), 3);
    EXPECT_EQ(dir.read("t.dat"), RecordsOf("abc"));
    EXPECT_FALSE(QFile::exists(JournalOf(dir)));
    EXPECT_TRUE(file.PutRecord(c.n, PageOf('N')).ok());
  }
}

// A sync engine puts its copy of the journal under the journal's name (written beside it and
// renamed over it) while the file is open: the next write's journal goes under the name, where the
// next opening looks, not into the file that lost the name.
TEST(Journal, WriteAfterTheJournalsNameWasTakenIsPutBackFromUnderTheName) {
  TempDataDir dir;
  dir.write("t.dat", RecordsOf("abc"));
  {
    BookFile file(dir.folder(), "t.dat");
    ASSERT_TRUE(file.OpenRecordFile().ok());
    ASSERT_TRUE(file.PutRecord(1, PageOf('A')).ok());
    dir.write("copy", "an old copy of the journal");
    ASSERT_EQ(std::rename(QFile::encodeName(dir.filePath("copy")).constData(),
                          QFile::encodeName(JournalOf(dir)).constData()),
              0);
    FailingCall crash(kRecordWrite, kCrashInTheRecord);
    EXPECT_FALSE(file.PutRecord(2, PageOf('N')).ok());
    ASSERT_TRUE(crash.struck());
  }
  BookFile file(dir.folder(), "t.dat");
  EXPECT_TRUE(file.OpenRecordFile().ok());
  EXPECT_EQ(dir.read("t.dat"), RecordOf('A') + RecordOf('b') + RecordOf('c'));
}

TEST(Journal, TornJournalIsIgnoredAndRemoved) {
  TempDataDir dir;
  CrashWhileWriting(dir, 2);
  const QByteArray torn = dir.read("t.dat");
  const QByteArray whole = dir.read("t.dat-journal");
  constexpr int kHeader = 64;
  ASSERT_EQ(whole.size(), kHeader + 2 * kPageLength + 32) << "header, old and new bytes, checksum";

  struct Case {
    const char* what;
    QByteArray journal;
  };
  auto flipped = [&whole](int at) {
    QByteArray bytes = whole;
    bytes[at] = char(bytes[at] ^ 0x01);
    return bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"cut in the header", whole.left(20)},
      {"cut in the old bytes", whole.left(kHeader + 100)},
      {"cut in the checksum", whole.left(whole.size() - 1)},
      {"offset changed", flipped(32)},
      {"an old byte changed", flipped(kHeader + 5)},
      {"a new byte changed", flipped(kHeader + kPageLength + 5)},
      {"checksum changed", flipped(whole.size() - 3)},
      {"longer", whole + 'x'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // What the file holds now is what a torn journal must leave alone.
    dir.write("t.dat", RecordsOf("aXc"));
    dir.write("t.dat-journal", c.journal);
    BookFile file(dir.folder(), "t.dat");
    EXPECT_TRUE(file.OpenRecordFile().ok());
    EXPECT_EQ(dir.read("t.dat"), RecordsOf("aXc"));
    EXPECT_FALSE(QFile::exists(JournalOf(dir)));
  }

  dir.write("t.dat", torn);
  dir.write("t.dat-journal", whole);
  BookFile file(dir.folder(), "t.dat");
  EXPECT_TRUE(file.OpenRecordFile().ok());
  EXPECT_EQ(dir.read("t.dat"), RecordsOf("abc")) << "the whole journal is played back";
}

TEST(Journal, FileThatMayOnlyBeReadSaysItsCutOffWriteIsNotUndone) {
  testing_support::PermissionBitsEnforced enforced;
  if (!enforced.active()) GTEST_SKIP() << enforced.why();
  TempDataDir dir;
  CrashWhileWriting(dir, 2);
  const QByteArray torn = dir.read("t.dat");
  ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath("t.dat")).constData(), 0444), 0);

  BookFile file(dir.folder(), "t.dat");
  const FileStatus opened = file.OpenRecordFile();
  EXPECT_EQ(opened.problem(), FileStatus::Problem::NoPermission);
  EXPECT_FALSE(opened.restored());
  EXPECT_TRUE(opened.message().contains("nepodařilo vrátit")) << opened.message().toStdString();
  EXPECT_EQ(dir.read("t.dat"), torn);
  EXPECT_TRUE(QFile::exists(JournalOf(dir))) << "kept for an opening that may write";

  ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath("t.dat")).constData(), 0644), 0);
  EXPECT_TRUE(file.OpenRecordFile().ok());
  EXPECT_EQ(dir.read("t.dat"), RecordsOf("abc"));
}

TEST(Journal, FolderThatTakesNoNewFileStillLetsItsWritableFileBeWritten) {
  testing_support::PermissionBitsEnforced enforced;
  if (!enforced.active()) GTEST_SKIP() << enforced.why();
  TempDataDir dir;
  dir.write("t.dat", RecordsOf("ab"));
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);
  BookFile file(dir.folder(), "t.dat");
  ASSERT_TRUE(file.OpenRecordFile().ok());
  EXPECT_TRUE(file.PutRecord(2, PageOf('N')).ok());
  EXPECT_TRUE(file.PutRecord(3, PageOf('M')).ok());
  EXPECT_EQ(dir.read("t.dat"), RecordsOf("aNM"));
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
}

// The journals' checksum is taken by the cryptography library where Qt took it before: a journal
// that an earlier version left must still check out, at every length a block of the digest can
// end on.
TEST(Journal, ChecksumIsTheDigestEarlierJournalsWereWrittenWith) {
  for (const qsizetype length : {0, 1, 55, 56, 63, 64, 65, 720, 1504, 100000}) {
    QByteArray bytes(length, '\0');
    for (qsizetype i = 0; i < length; ++i) bytes[i] = char(i * 7 + length);
    EXPECT_EQ(records::JournalChecksum(bytes).toHex(),
              QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex())
        << length << " bytes";
  }
}

}  // namespace
