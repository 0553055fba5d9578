// SPDX-License-Identifier: GPL-3.0-or-later
// Backups of a data folder: what a backup holds, which backups are kept, and a restore: refused
// while a file is held, undone through the backup it makes first, and never half done.
#include "backups/folder_backup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <map>

#include "records/record_types.h"
#include "tests/backups/zip_contents.h"
#include "tests/support/call_faults.h"
#include "tests/support/fake_clock.h"
#include "tests/support/temp_data_dir.h"

namespace {

using testing_support::FakeClock;
using testing_support::TempDataDir;
using testing_support::ZipContents;

// The folder's files without the hidden ones that a restore makes beside them: a name that the
// system refused to remove again may stay behind, but no data file changes.
std::map<QString, QByteArray> DataFiles(const TempDataDir& dir) {
  std::map<QString, QByteArray> files = dir.snapshot();
  std::erase_if(files, [](const auto& entry) { return entry.first.startsWith('.'); });
  return files;
}

QByteArray Varied(int length, char seed) {
  QByteArray bytes(length, ' ');
  for (int i = 0; i < length; ++i) bytes[i] = char(seed + i * 7 % 91);
  return bytes;
}

class FolderBackup : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.write("kniho1.dat", Varied(720 * 3, 'a'));
    dir_.write("VIDEO.DAT", Varied(720 * 2, 'b'));  // as an old FAT disk names it
    dir_.write("zapis.dat", Varied(2200, 'c'));
    dir_.write("obor.dat", Varied(155, 'd'));
    dir_.write("poznamka.txt", "not a data file");
  }
  QStringList backupNames() const {
    return QDir(backups::BackupFolderOf(dir_.folder())).entryList(QDir::Files, QDir::Name);
  }

  FakeClock clock_;
  TempDataDir dir_;
};

TEST_F(FolderBackup, HoldsEveryDataFileByteForByteUnderItsName) {
  const backups::BackupMade made = backups::MakeBackup(dir_.folder());
  ASSERT_FALSE(made.path.isEmpty()) << made.problem.toStdString();
  EXPECT_FALSE(made.path.startsWith(dir_.path()));
  EXPECT_TRUE(made.path.startsWith(dir_.userDataPath() + "/tamvero/zalohy/"));
  const std::map<QString, QByteArray> contents = ZipContents(made.path);
  EXPECT_EQ(contents.size(), 4u);
  for (const char* name : {"kniho1.dat", "VIDEO.DAT", "zapis.dat", "obor.dat"})
    EXPECT_EQ(contents.at(name), dir_.read(name)) << name;

  QStringList problems;
  const std::vector<backups::BackupInfo> listed = backups::ListBackups(dir_.folder(), problems);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_TRUE(problems.isEmpty());
  EXPECT_EQ(listed[0].bytes, QFileInfo(made.path).size());
  const std::map<QString, int> pages(listed[0].pages.begin(), listed[0].pages.end());
  EXPECT_EQ(pages.at("kniho1.dat"), 3);
  EXPECT_EQ(pages.at("VIDEO.DAT"), 2);
}

TEST_F(FolderBackup, AChangeAfterTheLastBackupIsSeen) {
  EXPECT_TRUE(backups::ChangedSinceLastBackup(dir_.folder())) << "no backup yet";
  ASSERT_FALSE(backups::MakeBackup(dir_.folder()).path.isEmpty());
  EXPECT_FALSE(backups::ChangedSinceLastBackup(dir_.folder()));
  dir_.write("zapis.dat", Varied(2200, 'e'));
  EXPECT_TRUE(backups::ChangedSinceLastBackup(dir_.folder()));
}

// Ten last ones, the newest of each of 30 days, the newest of each month for a year.
TEST_F(FolderBackup, KeepsTheLastTenOneADayForAMonthAndOneAMonthForAYear) {
  const QDateTime start = QDateTime(QDate(2025, 1, 1), QTime(10, 0));
  // Four a day for two years.
  const QString folder = backups::BackupFolderOf(dir_.folder());
  ASSERT_TRUE(QDir().mkpath(folder));
  for (int day = 0; day < 730; ++day)
    for (int hour = 0; hour < 4; ++hour) {
      const QDateTime at = start.addDays(day).addSecs(hour * 3600);
      QFile file(
          QDir(folder).filePath(at.toString(QStringLiteral("'zaloha-'yyyy-MM-dd-HHmmss'.zip'"))));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
  const QDateTime now = start.addDays(729).addSecs(4 * 3600);
  backups::RotateBackups(dir_.folder(), now.toUTC());
  const QStringList kept = backupNames();
  // The newest 10 (the last day's 4 and six of the day before), then one a day back to 30 days,
  // then one a month back to a year.
  EXPECT_TRUE(kept.contains("zaloha-2026-12-31-130000.zip"));
  EXPECT_TRUE(kept.contains("zaloha-2026-12-30-100000.zip"));
  EXPECT_TRUE(kept.contains("zaloha-2026-12-29-130000.zip"));
  EXPECT_FALSE(kept.contains("zaloha-2026-12-29-100000.zip"));
  EXPECT_TRUE(kept.contains("zaloha-2026-12-02-130000.zip")) << "29 days old";
  EXPECT_FALSE(kept.contains("zaloha-2026-11-29-130000.zip")) << "past 30 days, not its month's";
  EXPECT_TRUE(kept.contains("zaloha-2026-11-30-130000.zip")) << "November's newest";
  EXPECT_TRUE(kept.contains("zaloha-2026-02-28-130000.zip"));
  EXPECT_FALSE(kept.contains("zaloha-2025-12-31-130000.zip")) << "older than a year";
  // The newest ten cover the last three days; 27 more days; 11 more months (January 2026 to
  // November 2026).
  EXPECT_EQ(kept.size(), 10 + 27 + 11) << kept.join(' ').toStdString();
}

TEST_F(FolderBackup, ARestoreIsRefusedWhileAFileIsHeldAndCanBeUndone) {
  const QString first = backups::MakeBackup(dir_.folder()).path;
  ASSERT_FALSE(first.isEmpty());
  const auto original = dir_.snapshot();
  clock_.advanceSeconds(60);
  dir_.write("kniho1.dat", Varied(720 * 5, 'x'));
  const auto changed = dir_.snapshot();

  QProcess other;
  other.start(QStringLiteral(BOOK_FILE_HOLDER), {dir_.path(), QStringLiteral("kniho1.dat")});
  ASSERT_TRUE(other.waitForReadyRead(10000));
  ASSERT_TRUE(other.readLine().endsWith("ok\n"));
  const backups::Restored refused = backups::RestoreBackup(first, dir_.folder());
  other.closeWriteChannel();
  ASSERT_TRUE(other.waitForFinished(10000));
  EXPECT_FALSE(refused.done);
  EXPECT_TRUE(refused.reason.contains(QStringLiteral("jiný program")))
      << refused.reason.toStdString();
  EXPECT_EQ(dir_.snapshot(), changed);

  const backups::Restored restored = backups::RestoreBackup(first, dir_.folder());
  ASSERT_TRUE(restored.done) << restored.reason.toStdString();
  EXPECT_EQ(dir_.snapshot(), original);
  clock_.advanceSeconds(60);
  const backups::Restored undone = backups::RestoreBackup(restored.backupOfBefore, dir_.folder());
  ASSERT_TRUE(undone.done) << undone.reason.toStdString();
  EXPECT_EQ(dir_.snapshot(), changed);
}

// A zip cut short, a link and another user's kind of file among the backups: named, passed
// over, never followed or removed; restoring the damaged one changes nothing.
TEST_F(FolderBackup, DamagedBackupsAreNamedAndPassedOver) {
  const QString made = backups::MakeBackup(dir_.folder()).path;
  ASSERT_FALSE(made.isEmpty());
  const QString folder = backups::BackupFolderOf(dir_.folder());
  const QString cut = QDir(folder).filePath("zaloha-2026-01-01-100000.zip");
  QFile::copy(made, cut);
  QFile file(cut);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.resize(file.size() / 2));
  file.close();
  const QString link = QDir(folder).filePath("zaloha-2026-01-02-100000.zip");
  ASSERT_EQ(::symlink(QFile::encodeName(made).constData(), QFile::encodeName(link).constData()), 0);
  QStringList problems;
  const std::vector<backups::BackupInfo> listed = backups::ListBackups(dir_.folder(), problems);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].path, made);
  ASSERT_EQ(problems.size(), 2) << problems.join('\n').toStdString();
  EXPECT_TRUE(problems.join('\n').contains("zaloha-2026-01-01-100000.zip"));
  EXPECT_TRUE(problems.join('\n').contains("zaloha-2026-01-02-100000.zip"));

  const auto before = dir_.snapshot();
  const backups::Restored refused = backups::RestoreBackup(cut, dir_.folder());
  EXPECT_FALSE(refused.done);
  EXPECT_TRUE(refused.reason.contains(QStringLiteral("poškozený"))) << refused.reason.toStdString();
  EXPECT_EQ(dir_.snapshot(), before);
  backups::RotateBackups(dir_.folder(), clock_.Now().addYears(3));
  EXPECT_TRUE(QFileInfo(link).isSymLink()) << "not ours to remove";
}

// Every file call of a backup and of a restore failing in turn, with every fault: the data
// folder is as it was (or, for a restore, wholly as the backup has it), a failure says why in
// Czech, and every backup under its final name is whole and holds every data file.
TEST_F(FolderBackup, AFailingCallNeverChangesADataFile) {
  // Kept apart from the backups, which each run starts without.
  const QString first = dir_.userDataPath() + "/prvni.zip";
  ASSERT_TRUE(QFile::copy(backups::MakeBackup(dir_.folder()).path, first));
  const auto original = DataFiles(dir_);
  const QString folder = backups::BackupFolderOf(dir_.folder());
  // The backups a run left: each whole, holding the data files of `files`.
  const auto checkBackups = [&](std::map<QString, QByteArray> files, const QString& after = {}) {
    files.erase("poznamka.txt");
    for (const QString& name : backupNames()) {
      EXPECT_EQ(ZipContents(QDir(folder).filePath(name)), files)
          << name.toStdString() << " " << after.toStdString();
      QFile::remove(QDir(folder).filePath(name));
    }
  };
  // What the system says when another program holds a lock that is asked for.
  const QString heldElsewhere = QStringLiteral("má otevřený jiný program");
  for (const testing_support::Fault& fault : testing_support::WriteFaults()) {
    SCOPED_TRACE(fault.name);
    testing_support::CallSweep backup(fault);
    while (backup.next()) {
      backups::BackupMade made;
      backup.strike([&] { made = backups::MakeBackup(dir_.folder()); });
      EXPECT_EQ(DataFiles(dir_), original);
      if (made.path.isEmpty()) {
        EXPECT_TRUE(made.problem.startsWith(QStringLiteral("Zálohu složky")) &&
                    fault.toldIn(made.problem))
            << made.problem.toStdString();
        backup.failed();
      }
      checkBackups(original);
    }
    EXPECT_TRUE(backup.failedWhereItMust());

    dir_.write("kniho1.dat", Varied(720 * 5, 'x'));
    const auto changed = DataFiles(dir_);
    testing_support::CallSweep restore(fault);
    while (restore.next()) {
      backups::Restored restored;
      restore.strike([&] { restored = backups::RestoreBackup(first, dir_.folder()); });
      if (restored.done) {
        EXPECT_EQ(DataFiles(dir_), original);
        dir_.write("kniho1.dat", Varied(720 * 5, 'x'));
      } else if (restored.reason.contains(QStringLiteral("nešla ani vrátit"))) {
        // A disk that fails for good between two renames can put nothing back: each file is
        // either, the message says which, and the backup of before brings the folder back.
        EXPECT_TRUE(fault.forGood) << restored.reason.toStdString();
        EXPECT_TRUE(fault.toldIn(restored.reason)) << restored.reason.toStdString();
        for (const auto& [name, bytes] : DataFiles(dir_))
          EXPECT_TRUE(bytes == changed.at(name) || bytes == original.at(name))
              << name.toStdString();
        EXPECT_TRUE(restored.reason.contains(restored.backupOfBefore));
        restore.failed();
        const QString before = dir_.userDataPath() + "/pred.zip";
        QFile::remove(before);
        ASSERT_TRUE(QFile::copy(restored.backupOfBefore, before));
        checkBackups(changed);
        EXPECT_TRUE(backups::RestoreBackup(before, dir_.folder()).done);
        EXPECT_EQ(DataFiles(dir_), changed);
        for (const QString& name : backupNames()) QFile::remove(QDir(folder).filePath(name));
        continue;
      } else {
        EXPECT_EQ(DataFiles(dir_), changed) << restored.reason.toStdString();
        EXPECT_TRUE(fault.toldIn(restored.reason) ||
                    (fault.error == EACCES && restored.reason.contains(heldElsewhere)))
            << restored.reason.toStdString();
        restore.failed();
      }
      // The backup of the state a restore replaces holds it whole.
      checkBackups(changed, restored.reason);
    }
    EXPECT_TRUE(restore.failedWhereItMust());
    dir_.write("kniho1.dat", original.at("kniho1.dat"));
  }
}

}  // namespace
