// SPDX-License-Identifier: GPL-3.0-or-later
// When the running program backs its folder up, on the program's clock: once an hour has passed
// and a data file was written since the last backup, in the background; at the end when anything
// was written; and a backup that fails is told once.
#include "undo/backup_schedule.h"

#include <gtest/gtest.h>

#include <QTest>

#include "backups/folder_backup.h"
#include "records/file_calls.h"
#include "tests/support/call_faults.h"
#include "tests/support/fake_clock.h"
#include "tests/support/message_boxes.h"
#include "tests/support/temp_data_dir.h"

namespace {

class BackupScheduleTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_.write("kniho1.dat", QByteArray(720, 'a')); }
  int backupCount() const {
    QStringList problems;
    return int(backups::ListBackups(dir_.folder(), problems).size());
  }
  // Lets the timer's event run at the clock's time, and the backup it began finish. The file
  // system's times move on in steps of milliseconds, and a file whose time is the backup's own
  // counts as written since: the test waits a step on either side.
  void tick(undo::BackupSchedule& schedule) {
    QTest::qWait(50);
    schedule.Timer_Timer();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !schedule.running(); }, 30000));
    QTest::qWait(50);
  }

  testing_support::FakeClock clock_;
  testing_support::TempDataDir dir_;
};

TEST_F(BackupScheduleTest, BacksUpOnceAnHourOfTheClockWhenAFileWasWritten) {
  undo::BackupSchedule schedule(dir_.folder());
  clock_.advanceSeconds(59 * 60);
  tick(schedule);
  EXPECT_EQ(backupCount(), 0) << "less than an hour since the start";
  clock_.advanceSeconds(60);
  tick(schedule);
  EXPECT_EQ(backupCount(), 1);
  clock_.advanceSeconds(59 * 60);
  dir_.write("kniho1.dat", QByteArray(720, 'b'));
  tick(schedule);
  EXPECT_EQ(backupCount(), 1) << "less than an hour since the last one";
  clock_.advanceSeconds(60);
  tick(schedule);
  EXPECT_EQ(backupCount(), 2);
  clock_.advanceSeconds(2 * 3600);
  tick(schedule);
  EXPECT_EQ(backupCount(), 2) << "nothing written since";
}

TEST_F(BackupScheduleTest, BacksUpAtTheEndOnlyWhenAFileWasWrittenSinceTheLastBackup) {
  const auto runAndEnd = [this] {
    undo::BackupSchedule schedule(dir_.folder());
    QTest::qWait(50);  // a step of the file system's times, as in tick()
    schedule.atEnd();
    QTest::qWait(50);
    clock_.advanceSeconds(60);
  };
  runAndEnd();
  EXPECT_EQ(backupCount(), 1) << "no backup yet";
  runAndEnd();
  EXPECT_EQ(backupCount(), 1) << "nothing written since";
  dir_.write("zapis.dat", QByteArray(2200, 'c'));
  runAndEnd();
  EXPECT_EQ(backupCount(), 2);
}

// A full disk: the hourly backups and the last one at the end fail, and the user is told once.
TEST_F(BackupScheduleTest, AFailingBackupIsToldOnceInCzech) {
  testing_support::MessageBoxes boxes;
  undo::BackupSchedule schedule(dir_.folder());
  {
    testing_support::FailingCallsOf full(records::os::Call::Write, ENOSPC);
    for (int hour = 0; hour < 2; ++hour) {
      clock_.advanceSeconds(3600);
      tick(schedule);
    }
    schedule.atEnd();
  }
  EXPECT_EQ(backupCount(), 0);
  ASSERT_EQ(boxes.texts().size(), 1) << boxes.texts().join('\n').toStdString();
  EXPECT_TRUE(boxes.texts()[0].startsWith(QStringLiteral("Zálohu složky")));
  EXPECT_TRUE(boxes.texts()[0].contains(QStringLiteral("disk je plný")))
      << boxes.texts()[0].toStdString();
}

}  // namespace
