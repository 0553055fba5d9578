// SPDX-License-Identifier: GPL-3.0-or-later
// The history of pages: what a write keeps, how long, where, and what a damaged or hostile
// history does (nothing to the data folder).
#include "records/page_history.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "records/page_undo.h"
#include "records/record_run.h"
#include "records/record_types.h"
#include "tests/support/call_faults.h"
#include "tests/support/fake_clock.h"
#include "tests/support/record_texts.h"
#include "tests/support/temp_data_dir.h"

namespace {

using testing_support::FakeClock;
using testing_support::TempDataDir;

// Hears what the history tells while it lives.
class ToldProblems {
 public:
  // The lambda holds this object's address, so it has to be taken away again before the object
  // dies; otherwise a later history problem would be added to a list that no longer exists.
  ToldProblems() {
    records::SetHistoryProblemTeller([this](const QString& problem) { told << problem; });
  }
  // Leaves no teller at all rather than the one set before, so two of these should not live at
  // once.
  ~ToldProblems() { records::SetHistoryProblemTeller(nullptr); }
  QStringList told;
};

// Only field 3 is set; the tests tell pages apart by it, and a change of it reads as "Název
// nahrávky, řádek 1" in the change's texts.
records::VideoPage VideoPageOf(const char* title) {
  records::VideoPage page;
  page.setField(3, QString::fromUtf8(title));
  return page;
}

// Counts only files lying directly in the folder, hidden ones too; a folder that is missing gives
// 0.
qint64 FolderBytes(const QString& folder) {
  qint64 bytes = 0;
  for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
    bytes += file.size();
  return bytes;
}

// Hands the history a change directly, with no record file behind it, so a test can make thousands
// of changes without writing pages. The one-byte defaults keep those changes small.
void Keep(const TempDataDir& dir, int page, QByteArrayView before = "a",
          QByteArrayView after = "b") {
  records::KeepPageChange(dir.folder(), QStringLiteral("Video.dat"), page, QStringLiteral("Video"),
                          before, after);
}

TEST(PageHistory, AWriteKeepsThePageAsItWasWithItsTimePlaceAndScreen) {
  TempDataDir dir;
  FakeClock clock;
  ToldProblems problems;
  auto& video = dir.files().video();
  ASSERT_TRUE(video.OpenRecordFile().ok());
  ASSERT_TRUE(video.PutRecord(1, VideoPageOf("Obecná škola")).ok());
  // Sets the two writes a minute apart, so the second one's time shows which of them it belongs
  // to.
  clock.advanceSeconds(60);
  ASSERT_TRUE(video.PutRecord(1, VideoPageOf("Kolja")).ok());
  video.CloseRecordFile();

  const records::PageHistory history = records::ReadPageHistory(dir.folder());
  ASSERT_EQ(history.changes.size(), 2u);
  const records::PageChange& first = history.changes[0];
  const records::PageChange& second = history.changes[1];
  EXPECT_EQ(first.id, 1);
  EXPECT_TRUE(first.before.isEmpty()) << "the page was added";
  EXPECT_EQ(first.after, VideoPageOf("Obecná škola").bytes());
  EXPECT_EQ(second.id, 2);
  EXPECT_EQ(second.before, VideoPageOf("Obecná škola").bytes());
  EXPECT_EQ(second.after, VideoPageOf("Kolja").bytes());
  // The fake clock starts at 12:00 UTC on 1 January 2027, and the 60 seconds make it 12:01.
  EXPECT_EQ(second.time, QDateTime(QDate(2027, 1, 1), QTime(12, 1), Qt::UTC));
  EXPECT_EQ(second.fileName, "Video.dat");
  EXPECT_EQ(second.page, 1);
  // No writer was set on this file, so the change carries the name that goes with Video.dat by
  // default.
  EXPECT_EQ(second.screen, "Videokazety");
  const records::ChangeTexts texts = records::TextsOfChange(second);
  EXPECT_EQ(texts.before, QStringLiteral("Název nahrávky, řádek 1: Obecná škola"));
  EXPECT_EQ(texts.after, QStringLiteral("Název nahrávky, řádek 1: Kolja"));
  EXPECT_TRUE(problems.told.isEmpty()) << problems.told.join('\n').toStdString();
  EXPECT_TRUE(history.problems.isEmpty());
  // The history lives outside the data folder, so copying or listing the data does not meet it.
  EXPECT_FALSE(records::PageHistoryFolder(dir.folder()).startsWith(dir.path()));
}

// A run of records added at once (as an add from elsewhere writes them) keeps each as a page
// added, under the writer it was given; a run abandoned keeps nothing.
TEST(PageHistory, ARunOfAddedRecordsKeepsEachRecord) {
  TempDataDir dir;
  FakeClock clock;
  auto& video = dir.files().video();
  ASSERT_TRUE(video.OpenRecordFile().ok());
  video.setWriter(QStringLiteral("tamvero-csv add"));
  {
    records::RecordRun run;
    // A run is told the number of records and their checksum before it begins; the bytes appended
    // afterwards are the same ones the checksum was made of.
    ASSERT_TRUE(
        run.add(video, 1, records::AppendJournal::ChecksumOf(VideoPageOf("Kolja").bytes())).ok());
    ASSERT_TRUE(run.begin().ok());
    ASSERT_TRUE(video.appendRecords(VideoPageOf("Kolja").bytes()).ok());
    (void)run.abandon();
  }
  // Two records in one array go in with a single append, yet the history has to split them into
  // two changes, one for each page.
  const QByteArray two = VideoPageOf("Kolja").bytes() + VideoPageOf("Želary").bytes();
  records::RecordRun run;
  ASSERT_TRUE(run.add(video, 2, records::AppendJournal::ChecksumOf(two)).ok());
  ASSERT_TRUE(run.begin().ok());
  ASSERT_TRUE(video.appendRecords(two).ok());
  ASSERT_TRUE(run.finish().ok());
  video.CloseRecordFile();
  const std::vector<records::PageChange> kept = records::ReadPageHistory(dir.folder()).changes;
  ASSERT_EQ(kept.size(), 2u);
  // Želary being page 2 also shows that the abandoned record holds no page: had it stayed, these
  // two would be pages 2 and 3.
  EXPECT_EQ(kept[1].page, 2);
  EXPECT_TRUE(kept[1].before.isEmpty());
  EXPECT_EQ(kept[1].after, VideoPageOf("Želary").bytes());
  EXPECT_EQ(kept[1].screen, "tamvero-csv add");
}

TEST(PageHistory, IsFoundAgainByTheFolderNotByItsPath) {
  TempDataDir dir;
  FakeClock clock;
  const QString folder = dir.filePath("katalog");
  ASSERT_TRUE(QDir().mkdir(folder));
  // The folder has no CD.dat in it; keeping a change needs only the folder, not the record file.
  records::KeepPageChange(records::DataFolder(folder), QStringLiteral("CD.dat"), 1,
                          QStringLiteral("CD"), "a", "b");
  const QString moved = dir.filePath("presunuty");
  ASSERT_TRUE(QDir().rename(folder, moved));
  // The first folder still exists under its new name, so two different folders now stand side by
  // side, and only the path links the new one to the old.
  ASSERT_TRUE(QDir().mkdir(folder));
  EXPECT_EQ(records::ReadPageHistory(records::DataFolder(moved)).changes.size(), 1u);
  EXPECT_TRUE(records::ReadPageHistory(records::DataFolder(folder)).changes.empty())
      << "a new folder at the old place starts a history of its own";
}

// A record file looks at its folder once per opening: once the folder has been put elsewhere and
// a new one with a copy of the file stands in its place, the write is refused until the file is
// opened again, and then goes with its change into the new folder's history.
TEST(PageHistory, AWriteGoesToTheHistoryOfTheFolderItsFileWasOpenedIn) {
  TempDataDir dir;
  FakeClock clock;
  const QString folder = dir.filePath("katalog");
  const QString moved = dir.filePath("presunuty");
  ASSERT_TRUE(QDir().mkdir(folder));
  // Built on a folder inside the temporary one instead of taken from dir.files(), because this
  // folder is renamed while the file is open.
  records::RecordFileOf<records::VideoPage> video{records::DataFolder(folder),
                                                  QStringLiteral("Video.dat")};
  ASSERT_TRUE(video.OpenRecordFile().ok());
  ASSERT_TRUE(video.PutRecord(1, VideoPageOf("Kolja")).ok());
  ASSERT_TRUE(QDir().rename(folder, moved));
  ASSERT_TRUE(QDir().mkdir(folder));
  // The copy has the same name and bytes as the open file, so comparing contents could not tell
  // that the file was replaced.
  ASSERT_TRUE(QFile::copy(moved + "/Video.dat", folder + "/Video.dat"));

  // The refused write must leave no trace: below, each of the two histories holds exactly one
  // change.
  EXPECT_EQ(video.PutRecord(1, VideoPageOf("Želary")).problem(),
            records::FileStatus::Problem::FileReplaced);
  bool replaced = false;
  // Opens the file that now bears the name and reports through the flag that it is another one;
  // only after this may the write be tried again.
  ASSERT_TRUE(video.followName(replaced).ok());
  ASSERT_TRUE(replaced);
  ASSERT_TRUE(video.PutRecord(1, VideoPageOf("Želary")).ok());
  video.CloseRecordFile();

  const std::vector<records::PageChange> old =
      records::ReadPageHistory(records::DataFolder(moved)).changes;
  ASSERT_EQ(old.size(), 1u);
  EXPECT_EQ(old[0].after, VideoPageOf("Kolja").bytes());
  const std::vector<records::PageChange> now =
      records::ReadPageHistory(records::DataFolder(folder)).changes;
  ASSERT_EQ(now.size(), 1u);
  // The page before comes from the copied file, not from a history, since the new folder had none
  // until this write.
  EXPECT_EQ(now[0].before, VideoPageOf("Kolja").bytes());
  EXPECT_EQ(now[0].after, VideoPageOf("Želary").bytes());
}

TEST(PageHistory, KeepsNinetyDaysAndAtLeastTheLastThousandChanges) {
  TempDataDir dir;
  FakeClock clock;
  // These take ids 1 to 1600, all on day 0.
  for (int n = 0; n < 1600; ++n) Keep(dir, n + 1);
  clock.advanceDays(89);
  Keep(dir, 1);
  EXPECT_EQ(records::ReadPageHistory(dir.folder()).changes.size(), 1601u)
      << "nothing is older than 90 days yet";
  // Day 91: the first 1600 changes are now over 90 days old, while the one from day 89 is two days
  // old.
  clock.advanceDays(2);
  // Brings the count to 1851, of which only 251 are younger than 90 days. Age alone would leave
  // those 251, so the 1000 required below rest on the second rule, which keeps the latest thousand
  // whatever their age.
  for (int n = 0; n < 250; ++n) Keep(dir, 1);
  const std::vector<records::PageChange> kept = records::ReadPageHistory(dir.folder()).changes;
  ASSERT_GE(kept.size(), 1000u);
  EXPECT_LT(kept.size(), 1601u + 250u) << "the older changes went";
  EXPECT_EQ(kept.back().id, 1851);
  // What went is the oldest: the changes kept follow one another up to the newest.
  EXPECT_EQ(kept.front().id, 1851 - qint64(kept.size()) + 1);
  // The margin over 1000 is one history file's worth of changes, as old changes need not go one by
  // one.
  EXPECT_LE(1851 - kept.front().id + 1, 1000 + records::PageHistoryLimits::kChangesPerFile);
}

TEST(PageHistory, NeverGrowsOverSixtyFourMegabytes) {
  TempDataDir dir;
  FakeClock clock;
  const QByteArray page(records::NotesPage().length(), 'x');
  // Each change holds the page twice, before and after, so the division gives the number whose
  // page bytes alone fill the limit; the 2000 more force old changes out.
  const int changes = int(records::PageHistoryLimits::kBytes / (2 * page.size())) + 2000;
  for (int n = 0; n < changes; ++n)
    records::KeepPageChange(dir.folder(), QStringLiteral("zapis.dat"), 1, QStringLiteral("Zapis"),
                            page, page);
  EXPECT_LE(FolderBytes(records::PageHistoryFolder(dir.folder())),
            records::PageHistoryLimits::kBytes);
  const std::vector<records::PageChange> kept = records::ReadPageHistory(dir.folder()).changes;
  ASSERT_FALSE(kept.empty());
  // Ids go on counting although older changes were dropped, and a change whose before and after
  // are equal still takes one.
  EXPECT_EQ(kept.back().id, changes);
  EXPECT_GT(kept.front().id, 1);
}

// A history file of another version, one cut short, and a link where a history file or the
// history's folder should be: each is named and passed over, nothing is written through a link,
// and the page's write lands.
TEST(PageHistory, DamagedOrPlantedFilesAreNamedAndPassedOver) {
  TempDataDir dir;
  FakeClock clock;
  ToldProblems problems;
  Keep(dir, 1);
  const QString history = records::PageHistoryFolder(dir.folder());
  const QString first = QDir(history).filePath("0000000000000001.tvh");
  QFile cut(first);
  // ReadWrite keeps the contents; WriteOnly would empty the file before it could be cut.
  ASSERT_TRUE(cut.open(QIODevice::ReadWrite));
  // Three bytes less leave the file's only change incomplete at its end.
  ASSERT_TRUE(cut.resize(cut.size() - 3));
  cut.close();
  QFile other(QDir(history).filePath("0000000000000005.tvh"));
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.write("TVHIST99 a history of some other version");
  other.close();
  const QString outside = dir.filePath("cizi.txt");
  dir.write("cizi.txt", "not ours");
  ASSERT_EQ(
      ::symlink(QFile::encodeName(outside).constData(),
                QFile::encodeName(QDir(history).filePath("0000000000000009.tvh")).constData()),
      0);

  auto& video = dir.files().video();
  ASSERT_TRUE(video.OpenRecordFile().ok());
  EXPECT_TRUE(video.PutRecord(1, VideoPageOf("Kolja")).ok());
  video.CloseRecordFile();

  EXPECT_EQ(dir.read("cizi.txt"), "not ours");
  EXPECT_EQ(dir.read("Video.dat"), VideoPageOf("Kolja").bytes());
  // Both bad files are named in one message, not in one message each.
  ASSERT_EQ(problems.told.size(), 1) << "told once";
  EXPECT_TRUE(problems.told[0].contains("0000000000000005.tvh")) << problems.told[0].toStdString();
  EXPECT_TRUE(problems.told[0].contains("0000000000000009.tvh"));
  const records::PageHistory read = records::ReadPageHistory(dir.folder());
  EXPECT_TRUE(read.problems.join('\n').contains("0000000000000001.tvh"));
  ASSERT_EQ(read.changes.size(), 1u) << "the change cut short is lost, the new one kept";
  EXPECT_EQ(read.changes[0].after, VideoPageOf("Kolja").bytes());
  // New ids go past the highest number in any file name, here the 9 of the link, even though that
  // file was never read as history.
  EXPECT_GT(read.changes[0].id, 9);
}

TEST(PageHistory, AHistoryFolderThatIsALinkIsNeverWrittenThrough) {
  TempDataDir dir;
  FakeClock clock;
  ToldProblems problems;
  const QString history = records::PageHistoryFolder(dir.folder());
  // Makes only the parent folder, so that the name of the history folder itself is free for the
  // link.
  ASSERT_TRUE(QDir().mkpath(QFileInfo(history).path()));
  const QString elsewhere = dir.filePath("jinam");
  ASSERT_TRUE(QDir().mkdir(elsewhere));
  ASSERT_EQ(
      ::symlink(QFile::encodeName(elsewhere).constData(), QFile::encodeName(history).constData()),
      0);
  auto& video = dir.files().video();
  ASSERT_TRUE(video.OpenRecordFile().ok());
  EXPECT_TRUE(video.PutRecord(1, VideoPageOf("Kolja")).ok());
  // A second write meets the same link again, which is what lets the test see that the user is
  // told once and not at every write.
  EXPECT_TRUE(video.PutRecord(1, VideoPageOf("Tmavomodrý svět")).ok());
  video.CloseRecordFile();
  EXPECT_TRUE(QDir(elsewhere).isEmpty());
  EXPECT_EQ(dir.read("Video.dat"), VideoPageOf("Tmavomodrý svět").bytes());
  ASSERT_EQ(problems.told.size(), 1) << "told once for the run";
  EXPECT_TRUE(problems.told[0].contains("historie změn")) << problems.told[0].toStdString();
}

// Every file call of a page's write and its history failing in turn: the page is the old one or
// the new one, never anything else; when the page landed and its history did not, the user is
// told so in Czech.
TEST(PageHistory, AFailingHistoryNeverChangesThePagesWrite) {
  for (const testing_support::Fault& fault : testing_support::WriteFaults()) {
    SCOPED_TRACE(fault.name);
    testing_support::CallSweep sweep(fault);
    // Every round starts from a fresh folder, so nothing left by one failed call can affect the
    // next.
    while (sweep.next()) {
      TempDataDir dir;
      FakeClock clock;
      ToldProblems problems;
      auto& video = dir.files().video();
      ASSERT_TRUE(video.OpenRecordFile().ok());
      // Written before the fault is armed: it gives the old page that a failed write must leave
      // behind.
      ASSERT_TRUE(video.PutRecord(1, VideoPageOf("Kolja")).ok());
      records::FileStatus written;
      // Only this write, with the history it keeps, runs under the fault; opening and closing the
      // file do not.
      sweep.strike([&] { written = video.PutRecord(1, VideoPageOf("Želary")); });
      video.CloseRecordFile();
      const QByteArray now = dir.read("Video.dat");
      if (written.ok()) {
        EXPECT_EQ(now, VideoPageOf("Želary").bytes());
        const std::vector<records::PageChange> kept =
            records::ReadPageHistory(dir.folder()).changes;
        // The last change is compared by its contents, since after a failed keep the history still
        // ends with the change for Kolja.
        const bool keptIt = !kept.empty() && kept.back().after == VideoPageOf("Želary").bytes();
        if (!keptIt) {
          ASSERT_EQ(problems.told.size(), 1);
          EXPECT_TRUE(problems.told[0].contains(QStringLiteral("nelze zapsat do historie")))
              << problems.told[0].toStdString();
          sweep.failed();
        }
      } else {
        // A write that could not even be undone is mended at the next opening (its journal).
        if (written.restored() || now != VideoPageOf("Želary").bytes()) {
          // Kolja must be there if the write says it restored the page, and also if the file holds
          // anything but the whole new page, so a mixture of the two fails here.
          EXPECT_EQ(now, VideoPageOf("Kolja").bytes());
        }
        sweep.failed();
      }
    }
    // Guards against a sweep that passes because its fault never made anything fail; the failed()
    // calls above feed it.
    EXPECT_TRUE(sweep.failedWhereItMust());
  }
}

}  // namespace
