// SPDX-License-Identifier: GPL-3.0-or-later
// Records added behind the last one in one run: all of them or none, whatever call fails, and a
// run cut off by a kill is undone at the next opening.
#include <gtest/gtest.h>

#include <QFile>

#include "records/append_journal.h"
#include "records/record_file.h"
#include "records/record_run.h"
#include "records/record_types.h"
#include "tests/records/numbered_record.h"
#include "tests/support/call_faults.h"
#include "tests/support/temp_data_dir.h"

namespace {

using records::FileStatus;
using testing_support::Fault;
using testing_support::TempDataDir;

constexpr int kPage = 720;
constexpr int kAdded = 25;

QByteArray Pages(long long first, int count) {
  QByteArray bytes;
  for (int i = 0; i < count; ++i) bytes += records_testing::NumberedRecord(first + i, kPage);
  return bytes;
}

// Adds the pages in three pieces, as an intake writes them, and undoes the run on a failure.
FileStatus AddRun(records::RecordFile& file, const QByteArray& pages) {
  records::RecordRun run;
  FileStatus status =
      run.add(file, int(pages.size() / kPage), records::AppendJournal::ChecksumOf(pages));
  if (status.ok()) status = run.begin();
  for (qsizetype at = 0; status.ok() && at < pages.size(); at += 10 * kPage)
    status = file.appendRecords(
        QByteArrayView(pages).sliced(at, std::min<qsizetype>(10 * kPage, pages.size() - at)));
  if (status.ok()) status = run.finish();
  if (!status.ok()) {
    const FileStatus undone = run.abandon();
    if (!undone.ok()) return undone;
  }
  return status;
}

bool RunJournalLeft(const TempDataDir& dir) {
  return QFile::exists(records::AppendJournal::PathFor(dir.filePath("kniho1.dat")));
}

// Three whole pages, and three pages with a scrap of a fourth that the count passes over.
const QByteArray kBefore[] = {Pages(1, 3), Pages(1, 3) + QByteArray(100, 'x')};

class AppendFault : public ::testing::TestWithParam<Fault> {};

TEST_P(AppendFault, LeavesTheFileByteForByteOrAddsEveryPage) {
  const Fault& fault = GetParam();
  for (const QByteArray& before : kBefore) {
    testing_support::CallSweep sweep(fault);
    const QByteArray added = Pages(100, kAdded);
    const QByteArray after = before.first(3 * kPage) + added;
    while (sweep.next()) {
      TempDataDir dir;
      dir.write("kniho1.dat", before);
      records::RecordFileOf<records::BookPage> file(dir.folder(), QStringLiteral("kniho1.dat"));
      ASSERT_TRUE(file.OpenRecordFile().ok());
      FileStatus status;
      const bool struck = sweep.strike([&] { status = AddRun(file, added); });
      if (status.ok()) {
        EXPECT_EQ(dir.read("kniho1.dat"), after);
        EXPECT_EQ(file.RecordCount(), 3 + kAdded);
        // A journal that could not be removed is dead: the next opening keeps every page.
        file.CloseRecordFile();
        EXPECT_TRUE(file.OpenRecordFile().ok());
        EXPECT_EQ(dir.read("kniho1.dat"), after);
        if (!struck) break;
        continue;
      }
      sweep.failed();
      EXPECT_TRUE(fault.toldIn(status.message())) << status.message().toStdString();
      EXPECT_EQ(file.RecordCount(), 3);
      if (status.restored()) {
        EXPECT_EQ(dir.read("kniho1.dat"), before);
      }
      file.CloseRecordFile();
      // The next opening finds the file as it was, whatever the run left.
      ASSERT_TRUE(file.OpenRecordFile().ok());
      EXPECT_EQ(dir.read("kniho1.dat"), before);
      EXPECT_FALSE(RunJournalLeft(dir));
      EXPECT_TRUE(AddRun(file, added).ok()) << "the run can be made again";
      EXPECT_EQ(dir.read("kniho1.dat"), after);
    }
    EXPECT_TRUE(sweep.failedWhereItMust());
  }
}

INSTANTIATE_TEST_SUITE_P(EveryCall, AppendFault, testing::ValuesIn(testing_support::WriteFaults()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AppendRun, CutOffByAKillIsUndoneAtTheNextOpening) {
  for (const QByteArray& before : kBefore) {
    TempDataDir dir;
    dir.write("kniho1.dat", before);
    {
      records::RecordFileOf<records::BookPage> file(dir.folder(), QStringLiteral("kniho1.dat"));
      ASSERT_TRUE(file.OpenRecordFile().ok());
      records::RecordRun run;
      ASSERT_TRUE(
          run.add(file, kAdded, records::AppendJournal::ChecksumOf(Pages(100, kAdded))).ok());
      ASSERT_TRUE(run.begin().ok());
      ASSERT_TRUE(file.appendRecords(Pages(100, 12)).ok());
      // The program stops here: nothing finishes the run or undoes it.
    }
    ASSERT_TRUE(RunJournalLeft(dir));
    EXPECT_EQ(dir.size("kniho1.dat"), 15 * kPage);
    records::RecordFileOf<records::BookPage> file(dir.folder(), QStringLiteral("kniho1.dat"));
    EXPECT_TRUE(file.OpenRecordFile().ok());
    EXPECT_EQ(dir.read("kniho1.dat"), before);
    EXPECT_EQ(file.RecordCount(), 3);
    EXPECT_FALSE(RunJournalLeft(dir));
  }
}

TEST(AppendRun, AJournalOfAnotherFileIsSetAsideAndTheFileLeftAlone) {
  TempDataDir dir;
  dir.write("kniho1.dat", Pages(1, 3));
  {
    records::RecordFileOf<records::BookPage> file(dir.folder(), QStringLiteral("kniho1.dat"));
    ASSERT_TRUE(file.OpenRecordFile().ok());
    records::RecordRun run;
    ASSERT_TRUE(run.add(file, kAdded, records::AppendJournal::ChecksumOf(Pages(100, kAdded))).ok());
    ASSERT_TRUE(run.begin().ok());
    ASSERT_TRUE(file.appendRecords(Pages(100, 5)).ok());
  }
  // A file put in the file's place (as a sync engine does) with other pages in front of the run
  // is another file.
  const QByteArray copy = Pages(7, 1) + dir.read("kniho1.dat").mid(kPage);
  dir.write("copy.dat", copy);
  ASSERT_TRUE(QFile::remove(dir.filePath("kniho1.dat")));
  ASSERT_TRUE(QFile::rename(dir.filePath("copy.dat"), dir.filePath("kniho1.dat")));
  records::RecordFileOf<records::BookPage> file(dir.folder(), QStringLiteral("kniho1.dat"));
  const FileStatus opened = file.OpenRecordFile();
  EXPECT_EQ(opened.problem(), FileStatus::Problem::ForeignJournal);
  EXPECT_EQ(dir.read("kniho1.dat"), copy);
  EXPECT_TRUE(QFile::exists(records::AppendJournal::PathFor(dir.filePath("kniho1.dat")) +
                            QStringLiteral("-odlozeny")));
}

TEST(AppendRun, PastTheLargestCountIsRefusedBeforeAnythingIsWritten) {
  TempDataDir dir;
  dir.write("kniho1.dat", Pages(1, 3));
  records::RecordFileOf<records::BookPage> file(dir.folder(), QStringLiteral("kniho1.dat"));
  ASSERT_TRUE(file.OpenRecordFile().ok());
  records::RecordRun run;
  EXPECT_EQ(run.add(file, records::RecordFile::kMaxRecords - 2, {}).problem(),
            FileStatus::Problem::TooManyRecords);
  EXPECT_EQ(dir.read("kniho1.dat"), Pages(1, 3));
  EXPECT_FALSE(RunJournalLeft(dir));
}

}  // namespace
