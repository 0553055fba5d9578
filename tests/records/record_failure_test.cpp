// SPDX-License-Identifier: GPL-3.0-or-later
// Writes that fail: reported, nothing else changed, and a later retry succeeds.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>

#include "records/record_file.h"
#include "records/record_types.h"
#include "tests/records/record_bytes.h"
#include "tests/support/file_limits.h"
#include "tests/support/temp_data_dir.h"

namespace {

using records::BookPage;
using records::FileStatus;
using records::RecordFileOf;
using records_testing::kPageLength;
using records_testing::PageOf;
using records_testing::RecordOf;
using records_testing::RecordsOf;
using testing_support::FileSizeLimit;
using testing_support::PermissionBitsEnforced;
using testing_support::TempDataDir;

// Makes openings and writes fail through permission bits, a full device and a file size limit, and
// checks the reported problem, the record count and the bytes left behind. Where the obstacle can
// be removed, the same RecordFileOf object is used again afterwards, which shows that a failure
// leaves it usable. SetMode switches the permission obstacles on and off; its ASSERT returns only
// from the helper, so a failed chmod marks the test as failed but does not stop it.
void SetMode(const QString& path, mode_t mode) {
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

TEST(RecordFileFailure, ReadOnlyFileCanBeBrowsedAndIsWrittenOnceAllowed) {
  PermissionBitsEnforced enforced;
  // Root passes permission bits unhindered, so without enforcement the writes below would succeed
  // and the test would fail for no fault of the record file.
  if (!enforced.active())
    GTEST_SKIP() << "root could not give up writing past permission bits: " << enforced.why();
  TempDataDir dir;
  dir.write("Video.dat", RecordsOf("ab"));
  SetMode(dir.filePath("Video.dat"), 0444);

  RecordFileOf<records::VideoPage> file(dir.folder(), "Video.dat");
  // The opening reports a problem and still leaves the file open for reading. Callers therefore
  // can't take a status that is not ok to mean that nothing can be read; isOpen and isReadOnly
  // tell the two cases apart.
  const FileStatus opened = file.OpenRecordFile();
  EXPECT_EQ(opened.problem(), FileStatus::Problem::NoPermission);
  EXPECT_EQ(opened.message(),
            "Soubor „Video.dat“ nelze zapsat: chybí oprávnění k zápisu (kód 13).");
  ASSERT_TRUE(file.isOpen());
  EXPECT_TRUE(file.isReadOnly());
  EXPECT_EQ(file.RecordCount(), 2);
  records::VideoPage page;
  EXPECT_TRUE(file.GetRecord(2, page).ok());
  EXPECT_EQ(page.bytes(), RecordOf('b'));

  page.setBytes(RecordOf('N'));
  // Record 1 rewrites an existing record and record 3, the count plus one, would append. Both
  // paths have to be refused without touching the count or the bytes.
  for (const int n : {1, 3}) {
    SCOPED_TRACE(n);
    const FileStatus put = file.PutRecord(n, page);
    EXPECT_EQ(put.problem(), FileStatus::Problem::NoPermission);
    EXPECT_EQ(file.RecordCount(), 2);
    EXPECT_EQ(dir.read("Video.dat"), RecordsOf("ab"));
    EXPECT_TRUE(file.isOpen()) << "still browsable after the failed retry";
  }

  SetMode(dir.filePath("Video.dat"), 0644);
  // Nothing calls OpenRecordFile after the mode changes, so PutRecord itself has to obtain write
  // access; isReadOnly turns false as a result.
  EXPECT_TRUE(file.PutRecord(3, page).ok());
  EXPECT_FALSE(file.isReadOnly());
  EXPECT_EQ(file.RecordCount(), 3);
  file.CloseRecordFile();
  EXPECT_EQ(dir.read("Video.dat"), RecordsOf("abN"));
}

TEST(RecordFileFailure, MissingFileInReadOnlyFolderIsReportedAndCreatedOnceAllowed) {
  PermissionBitsEnforced enforced;
  if (!enforced.active())
    GTEST_SKIP() << "root could not give up writing past permission bits: " << enforced.why();
  TempDataDir dir;
  // Mode 0555 lets the folder be listed and entered but takes no new entry, so it is the creation
  // of the file that fails, not a write to it.
  SetMode(dir.path(), 0555);

  RecordFileOf<BookPage> file(dir.folder(), "Kniho2.dat");
  const FileStatus opened = file.OpenRecordFile();
  EXPECT_EQ(opened.problem(), FileStatus::Problem::NoPermission);
  EXPECT_EQ(opened.message(), QStringLiteral("Soubor „Kniho2.dat“ nelze vytvořit: do složky „%1“ "
                                             "nelze zapisovat, přístup odepřen (kód 13).")
                                  .arg(dir.path()));
  EXPECT_FALSE(file.isOpen());
  EXPECT_EQ(file.RecordCount(), 0);
  // Unlike the empty file that does exist, a file that could not be created makes GetRecord report
  // failure. The page is zeroed all the same, so the 'x' bytes of an earlier record can't be taken
  // for this one.
  BookPage page = PageOf('x');
  EXPECT_FALSE(file.GetRecord(1, page).ok());
  EXPECT_EQ(page.bytes(), QByteArray(kPageLength, '\0')) << "nothing to read is an empty record";

  const FileStatus put = file.PutRecord(1, PageOf('N'));
  EXPECT_EQ(put.problem(), FileStatus::Problem::NoPermission);
  EXPECT_EQ(file.RecordCount(), 0);
  EXPECT_FALSE(QFile::exists(dir.filePath("Kniho2.dat")));

  SetMode(dir.path(), 0755);
  // The object is still closed from the failed opening, so this one call has to create the file,
  // open it and append the first record.
  EXPECT_TRUE(file.PutRecord(1, PageOf('N')).ok());
  EXPECT_EQ(file.RecordCount(), 1);
  file.CloseRecordFile();
  EXPECT_EQ(dir.read("Kniho2.dat"), RecordsOf("N"));
}

TEST(RecordFileFailure, FullDiskIsReportedAndCountStays) {
  TempDataDir dir;
  ASSERT_TRUE(QFile::link("/dev/full", dir.filePath("Video.dat")));
  RecordFileOf<records::VideoPage> file(dir.folder(), "Video.dat");
  // On Linux /dev/full opens normally and reports no length, so opening succeeds with a count of
  // 0, and the failure appears only when a write returns ENOSPC.
  ASSERT_TRUE(file.OpenRecordFile().ok());
  ASSERT_EQ(file.RecordCount(), 0);

  const FileStatus put = file.PutRecord(1, records::VideoPage());
  EXPECT_EQ(put.problem(), FileStatus::Problem::NoSpace);
  EXPECT_EQ(put.message(), "Soubor „Video.dat“ nelze zapsat: disk je plný (kód 28).");
  EXPECT_EQ(file.RecordCount(), 0);
  EXPECT_EQ(file.PutRecord(1, records::VideoPage()).problem(), FileStatus::Problem::NoSpace)
      << "a retry on a still full disk fails again";
  EXPECT_EQ(file.RecordCount(), 0);

  // Once the file is a real one again, the same instance writes it.
  ASSERT_TRUE(QFile::remove(dir.filePath("Video.dat")));
  // Removing t he link leaves the device itself alone. The name is now free, so this opening
  // creates an ordinary empty file there instead of reaching /dev/full.
  ASSERT_TRUE(file.OpenRecordFile().ok());
  records::VideoPage page;
  page.setBytes(RecordOf('v'));
  EXPECT_TRUE(file.PutRecord(1, page).ok());
  EXPECT_EQ(file.RecordCount(), 1);
  file.CloseRecordFile();
  EXPECT_EQ(dir.read("Video.dat"), RecordOf('v'));
}

TEST(RecordFileFailure, DeviceThatCannotBeSynchronisedStillTakesTheRecord) {
  TempDataDir dir;
  ASSERT_TRUE(QFile::link("/dev/null", dir.filePath("t.dat")));
  RecordFileOf<BookPage> file(dir.folder(), "t.dat");
  ASSERT_TRUE(file.OpenRecordFile().ok());
  // Linux refuses fsync on /dev/null although it accepts writes, and that refusal must not turn
  // the write into a failure. The device's length stays 0, so the count of 1 comes from the append
  // and not from measuring the file again.
  EXPECT_TRUE(file.PutRecord(1, PageOf('a')).ok());
  EXPECT_EQ(file.RecordCount(), 1);
  file.CloseRecordFile();
}

TEST(RecordFileFailure, AppendCutShortLeavesTheFileAsItWasAndSucceedsLater) {
  TempDataDir dir;
  dir.write("t.dat", RecordsOf("ab"));
  RecordFileOf<BookPage> file(dir.folder(), "t.dat");
  ASSERT_TRUE(file.OpenRecordFile().ok());
  {
    // Room for only part of a third record: the write gets that far and then fails.
    FileSizeLimit limit(2 * kPageLength + 100);
    // The limit is 2 * 720 + 100 = 1540 bytes, while record 3 needs bytes 1440 to 2159. Only 100
    // of its bytes fit, and going on past the limit gives EFBIG.
    ASSERT_TRUE(limit.isSet());
    const FileStatus put = file.PutRecord(3, PageOf('N'));
    EXPECT_FALSE(put.ok());
    EXPECT_EQ(put.osError(), EFBIG);
    EXPECT_TRUE(put.message().startsWith("Při práci se souborem „t.dat“ nastala chyba: "))
        << put.message().toStdString();
    EXPECT_EQ(file.RecordCount(), 2);
    EXPECT_EQ(dir.read("t.dat"), RecordsOf("ab")) << "the partial record is taken back";

    // Record 2 ends at byte 1440, below the limit of 1540. The journal of such a rewrite, 64 + 2 *
    // 720 + 32 = 1536 bytes in the journal test, is below it too; a smaller margin than 100 bytes
    // could upset this step.
    EXPECT_TRUE(file.PutRecord(2, PageOf('B')).ok()) << "rewriting in place needs no room";
    EXPECT_EQ(dir.read("t.dat"), RecordsOf("aB"));
    // The append below makes the file 2160 bytes long, so the limit has to go first. That it lands
    // directly after record 2 shows that no partial bytes were left in between.
    limit.lift();
    EXPECT_TRUE(file.PutRecord(3, PageOf('N')).ok());
  }
  EXPECT_EQ(file.RecordCount(), 3);
  file.CloseRecordFile();
  EXPECT_EQ(dir.read("t.dat"), RecordsOf("aBN"));
}

}  // namespace
