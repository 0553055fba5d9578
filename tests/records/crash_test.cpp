// SPDX-License-Identifier: GPL-3.0-or-later
// A program killed (SIGKILL) at random moments while it writes pages: at the next opening every
// record is whole, from one write, and every write it reported done is there.
#include <gtest/gtest.h>

#include <QProcess>
#include <QThread>
#include <map>
#include <random>

#include "records/record_file.h"
#include "records/record_types.h"
#include "tests/records/numbered_record.h"
#include "tests/support/temp_data_dir.h"

namespace {

using records_testing::NumberedRecord;
using records_testing::SequenceOf;
using records_testing::SlotOf;

constexpr int kRounds = 12;

// Runs the writer from write `first` on until it is killed after a random time; gives the
// numbers of the writes it reported done.
std::vector<long long> RunAndKill(const QString& folder, long long first, std::mt19937& random) {
  QProcess writer;
  writer.start(QStringLiteral(RECORD_WRITER), {folder, QString::number(first)});
  EXPECT_TRUE(writer.waitForStarted());
  EXPECT_TRUE(writer.waitForReadyRead(30000)) << writer.readAllStandardError().toStdString();
  QThread::usleep(std::uniform_int_distribution<int>(0, 40000)(random));
  writer.kill();
  EXPECT_TRUE(writer.waitForFinished());
  EXPECT_EQ(writer.exitStatus(), QProcess::CrashExit) << "killed while still writing";
  std::vector<long long> done;
  for (const QByteArray& line : writer.readAllStandardOutput().split('\n'))
    if (!line.isEmpty()) done.push_back(line.toLongLong());
  return done;
}

TEST(Crash, KilledWriterLeavesWholeRecordsAndEveryWriteItReportedDone) {
  testing_support::TempDataDir dir;
  std::mt19937 random(20261222);
  std::map<int, long long> kept;  // record number -> the write it holds
  long long next = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round << ", from write " << next);
    const std::vector<long long> done = RunAndKill(dir.path(), next, random);
    ASSERT_FALSE(done.empty());
    for (const long long seq : done) kept[SlotOf(seq)] = seq;
    // The write after the last one reported may have landed or not; it is written again next.
    const long long inFlight = done.back() + 1;

    records::RecordFileOf<records::BookPage> file(dir.folder(), QStringLiteral("kniho1.dat"));
    ASSERT_TRUE(file.OpenRecordFile().ok());
    ASSERT_EQ(dir.size("kniho1.dat"), qint64(file.RecordCount()) * 720) << "no part of a record";
    ASSERT_GE(file.RecordCount(), int(kept.size()));
    for (int n = 1; n <= file.RecordCount(); ++n) {
      records::BookPage page;
      ASSERT_TRUE(file.GetRecord(n, page).ok());
      const long long seq = SequenceOf(page.bytes());
      ASSERT_NE(seq, -1) << "record " << n << " is not the work of one write";
      EXPECT_EQ(SlotOf(seq), n);
      const bool reported = kept.count(n) != 0 && kept[n] == seq;
      EXPECT_TRUE(reported || seq == inFlight)
          << "record " << n << " holds write " << seq << " instead of " << kept[n];
      kept[n] = seq;
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("kniho1.dat-journal")));
    next = inFlight;
  }
  EXPECT_GT(next, kRounds) << "the writer got some way each round";
}

}  // namespace
