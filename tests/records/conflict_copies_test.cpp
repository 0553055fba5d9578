// SPDX-License-Identifier: GPL-3.0-or-later
// The conflict copies that sync engines leave beside a data file: known by their names, compared
// page by page, taken into the data file as the user chooses, and moved out of the data folder.
#include "records/conflict_copies.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "records/conflict_pages.h"
#include "records/file_calls.h"
#include "records/sync_engine_files.h"
#include "tests/records/record_bytes.h"
#include "tests/support/temp_data_dir.h"

namespace {

using records::ConflictCopyEngine;
using records::DifferingPage;
using records::PageChoice;
using records::SyncEngine;
using records_testing::RecordsOf;
using testing_support::TempDataDir;

// Both functions get the same entry, but only ConflictCopyEngine is told the data name. A Kniho2
// copy asked about for kniho1.dat therefore has no engine here and still counts as an engine's
// entry.
TEST(SyncEngineNames, ConflictCopiesAndTheEnginesOwnFiles) {
  struct Case {
    const char* entry;
    const char* dataName;
    std::optional<SyncEngine> copyOf;  // a conflict copy of dataName, by that engine
    bool engines;                      // read by no reader
  };
  // The rows go in pairs around each limit. A date of seven digits instead of eight fits no
  // pattern, and letter case in the stem and extension makes no difference. Behind a hyphen,
  // DESKTOP-7H3K2QF with its 15 characters passes as a device name, while a word of 19 letters,
  // one in small letters or a bare number does not.
  const Case cases[] = {
      {"kniho1.sync-conflict-20270103-101500-ABCDEF7.dat", "kniho1.dat", SyncEngine::Syncthing,
       true},
      {"KNIHO1.sync-conflict-20270103-101500-ABCDEF7.DAT", "kniho1.dat", SyncEngine::Syncthing,
       true},
      {"Kniho2.sync-conflict-20270103-101500-ABCDEF7.dat", "kniho1.dat", {}, true},
      {"kniho1.sync-conflict-2027013-101500-ABCDEF7.dat", "kniho1.dat", {}, false},
      {"kniho1 (conflicted copy 2027-01-03 101500).dat", "kniho1.dat", SyncEngine::Nextcloud, true},
      {"kniho1 (conflicted copy Eva Nová 2027-01-03 101500).dat", "kniho1.dat",
       SyncEngine::Nextcloud, true},
      {"Video (Eva's conflicted copy 2027-01-03).dat", "Video.dat", SyncEngine::Dropbox, true},
      {"video (Eva’s conflicted copy 2027-01-03 1).DAT", "Video.dat", SyncEngine::Dropbox, true},
      {"Pujc-DESKTOP-7H3K2QF.dat", "Pujc.dat", SyncEngine::OneDrive, true},
      {"Pujc-EVA.dat", "Pujc.dat", SyncEngine::OneDrive, true},
      {"Pujc-stara.dat", "Pujc.dat", {}, false},  // the user's own copy
      {"Pujc-2.dat", "Pujc.dat", {}, false},      // no letter: a number
      {"Pujc-SEDMNACTZNAKUDLOUHE.dat", "Pujc.dat", {}, false},
      {"zaloha-DESKTOP-7H3K2QF.dat", "zaloha.dat", {}, false},  // not a file the program knows
      {"kniho1.dat", "kniho1.dat", {}, false},
      {"kniho1.dat.bak", "kniho1.dat", {}, false},
      {".stfolder", "kniho1.dat", {}, true},
      {".stignore", "kniho1.dat", {}, true},
      {".syncthing.kniho1.dat.tmp", "kniho1.dat", {}, true},
      {"~syncthing~kniho1.dat.tmp", "kniho1.dat", {}, true},
      {".sync_5e2a1b9c0d3f.db", "kniho1.dat", {}, true},
      {"._sync_5e2a1b9c0d3f.db-wal", "kniho1.dat", {}, true},
      {".kniho1.dat.~1a2b3c", "kniho1.dat", {}, true},
      {".dropbox", "kniho1.dat", {}, true},
      {".dropbox.cache", "kniho1.dat", {}, true},
      {"poznamky.sync-conflict-20270103-101500-ABCDEF7.txt", "kniho1.dat", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    const QString entry = QString::fromUtf8(c.entry);
    // An empty optional in the table stands for "no copy of this data file", so this one
    // comparison checks both the match and which engine it is.
    EXPECT_EQ(ConflictCopyEngine(entry, QString::fromUtf8(c.dataName)), c.copyOf);
    EXPECT_EQ(records::IsSyncEngineEntry(entry), c.engines);
  }
}

// kniho1.dat of three pages "abc" beside a copy "axcyz": page 2 and 3 differ, 4 and 5 only the
// copy has.
class ConflictCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.write("kniho1.dat", RecordsOf("abc"));
    // Page against page this gives a and a, b and x, c and y, with z and w behind the end of the
    // data file: four entries in the comparison, for pages 2 to 5.
    dir.write(copyName, RecordsOf("axyzw"));
  }
  // The result holds the bytes of both sides as they were at this moment. StillAsCompared and
  // MergePages work from it later, so a test that changes kniho1.dat in between is holding an old
  // comparison.
  std::vector<DifferingPage> compared() {
    std::vector<DifferingPage> pages;
    EXPECT_TRUE(records::ComparePages(dir.files().bookSection(1), copyName, pages).ok());
    return pages;
  }

  TempDataDir dir;
  QString copyName = "kniho1.sync-conflict-20270103-101500-ABCDEF7.dat";
};

TEST(ConflictCopies, FoundBesideTheirDataFileInEveryEnginesPattern) {
  TempDataDir dir;
  // The name on disk is in capitals while the search below asks for kniho1.dat; the copies must be
  // found all the same and carry the name asked for.
  dir.write("KNIHO1.DAT", RecordsOf("a"));
  // The list is also the expected order: capital K sorts before small k, then the blank, the
  // hyphen and the dot behind the stem follow one another.
  const QStringList copies = {
      "KNIHO1 (conflicted copy 2027-01-03 101500).DAT",
      "kniho1 (Eva's conflicted copy 2027-01-03).dat",
      "kniho1-DESKTOP-7H3K2QF.dat",
      "kniho1.sync-conflict-20270103-101500-ABCDEF7.dat",
  };
  for (const QString& name : copies) dir.write(name, RecordsOf("b"));
  // A copy of another section, which must not turn up among those of kniho1.dat.
  dir.write("Kniho2.sync-conflict-20270103-101500-ABCDEF7.dat", RecordsOf("b"));
  // The folder and the link below have names that fit the pattern, so only their kind can keep
  // them out of the result.
  ASSERT_TRUE(QDir(dir.path()).mkdir("kniho1.sync-conflict-20270104-101500-ABCDEF7.dat"));
  ASSERT_TRUE(QFile::link(dir.filePath("kniho1.dat"),
                          dir.filePath("kniho1.sync-conflict-20270105-101500-ABCDEF7.dat")));

  QStringList found;
  for (const records::ConflictCopy& copy :
       records::FindConflictCopies(dir.folder(), "kniho1.dat")) {
    EXPECT_EQ(copy.dataName, "kniho1.dat");
    found << copy.copyName;
  }
  EXPECT_EQ(found, copies);  // in name order; the folder and the link left alone
}

TEST_F(ConflictCopy, PagesThatDifferAndPagesOnlyTheCopyHas) {
  const std::vector<DifferingPage> pages = compared();
  // Page 1 is equal on both sides and has no entry, so index 0 is page 2; pages are counted from
  // 1.
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_EQ(pages[0].page, 2);
  EXPECT_EQ(pages[0].ours, RecordsOf("b"));
  EXPECT_EQ(pages[0].theirs, RecordsOf("x"));
  EXPECT_EQ(pages[1].page, 3);
  EXPECT_TRUE(pages[2].onlyInCopy());
  EXPECT_EQ(pages[3].page, 5);
  EXPECT_EQ(pages[3].theirs, RecordsOf("w"));
  EXPECT_FALSE(dir.files().bookSection(1).isOpen());  // only looked at
  EXPECT_EQ(dir.read("kniho1.dat"), RecordsOf("abc"));
}

TEST_F(ConflictCopy, TheirsOursAndBothWrittenThroughTheRecordFile) {
  struct Case {
    PageChoice page2;
    PageChoice page3;
    QByteArray after;  // the copy's pages only it has come behind the last, then those kept both
  };
  // With Both, our page keeps its place and theirs goes to the very end. In the second row page 3
  // stays c, the pages z and w follow as 4 and 5, and y comes last: abczwy.
  const Case cases[] = {
      {PageChoice::Theirs, PageChoice::Ours, RecordsOf("axczw")},
      {PageChoice::Ours, PageChoice::Both, RecordsOf("abczwy")},
      {PageChoice::Both, PageChoice::Theirs, RecordsOf("abyzwx")},
  };
  for (const Case& c : cases) {
    // Each merge changes the data file, so every round starts from abc again; the copy written in
    // SetUp serves them all.
    dir.write("kniho1.dat", RecordsOf("abc"));
    const std::vector<DifferingPage> pages = compared();
    ASSERT_TRUE(records::StillAsCompared(dir.files().bookSection(1), pages));
    // The choices stand in the order of the compared pages. The last two belong to pages 4 and 5,
    // which come in although they are left undecided.
    EXPECT_TRUE(
        records::MergePages(dir.files().bookSection(1), records::kBookSections, pages,
                            {c.page2, c.page3, PageChoice::Undecided, PageChoice::Undecided})
            .ok());
    EXPECT_EQ(dir.read("kniho1.dat"), c.after);
    EXPECT_FALSE(dir.files().bookSection(1).isOpen());  // closed again, as it was
    EXPECT_FALSE(QFile::exists(dir.filePath("kniho1.dat-journal")));
  }
}

TEST_F(ConflictCopy, AFileOpenForReadingStaysSoAndAChangeMeanwhileIsSeen) {
  // This must be a reference to the same object that compared() uses; otherwise the checks on its
  // open state would say nothing about the comparison.
  records::RecordFile& file = dir.files().bookSection(1);
  ASSERT_TRUE(file.openForReading().ok());
  const std::vector<DifferingPage> pages = compared();
  EXPECT_TRUE(file.isOpen() && file.isReadOnly());

  dir.write("kniho1.dat", RecordsOf("abq"));  // page 3 changed elsewhere
  EXPECT_FALSE(records::StillAsCompared(file, pages));
  // Pages 1 to 3 are as compared, but page 4, noted as only in the copy, now exists here too, so
  // the length has to be checked as well as the bytes.
  dir.write("kniho1.dat", RecordsOf("abcd"));  // a page added elsewhere
  EXPECT_FALSE(records::StillAsCompared(file, pages));
  // The same bytes as before count as unchanged, even though the file has been written twice since
  // the comparison.
  dir.write("kniho1.dat", RecordsOf("abc"));
  EXPECT_TRUE(records::StillAsCompared(file, pages));

  // The file is open for reading only at this point, yet the merge has to write to it and then
  // leave it open for reading only, as it was found.
  EXPECT_TRUE(records::MergePages(file, records::kBookSections, pages,
                                  std::vector<PageChoice>(4, PageChoice::Theirs))
                  .ok());
  EXPECT_EQ(dir.read("kniho1.dat"), RecordsOf("axyzw"));
  EXPECT_TRUE(file.isOpen() && file.isReadOnly());
}

TEST_F(ConflictCopy, SetAsideIntoTheStateFolderNeverOverAFileOrThroughALink) {
  const QString kept = QDir(dir.statePath()).filePath("tamvero/conflict-copies");
  ASSERT_TRUE(QDir().mkpath(kept));
  // The copy's own name is already used in the target folder, which forces a numbered one.
  QFile taken(QDir(kept).filePath(copyName));
  ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
  taken.write("older copy");
  taken.close();
  const QString elsewhere = QDir(dir.statePath()).filePath("elsewhere");
  // The link's target does not exist, so a test that follows links would take the name (2) for
  // free, and writing there would create the target. The name has to be skipped, which leaves (3).
  ASSERT_TRUE(QFile::link(
      elsewhere, QDir(kept).filePath("kniho1.sync-conflict-20270103-101500-ABCDEF7 (2).dat")));

  QString keptAs;
  ASSERT_TRUE(records::SetConflictCopyAside(dir.folder(), copyName, keptAs).ok());
  EXPECT_EQ(keptAs, QDir(kept).filePath("kniho1.sync-conflict-20270103-101500-ABCDEF7 (3).dat"));
  EXPECT_FALSE(QFile::exists(dir.filePath(copyName)));
  QFile moved(keptAs);
  ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
  EXPECT_EQ(moved.readAll(), RecordsOf("axyzw"));
  // The target of the link would exist now if anything had been written through it.
  EXPECT_FALSE(QFile::exists(elsewhere));
  ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
  EXPECT_EQ(taken.readAll(), "older copy");
  EXPECT_TRUE(records::FindConflictCopies(dir.folder(), "kniho1.dat").empty());
}

// A rename that the system refuses as a move to another disk, once.
class OtherDisk : public records::os::CallFilter {
 public:
  OtherDisk() { records::os::SetCallFilter(this); }
  // This clears the filter and does not bring back an earlier one, so two such objects must not
  // overlap.
  ~OtherDisk() override { records::os::SetCallFilter(nullptr); }
  // Returning 0 lets a call go ahead; any other value is the error it fails with. After the first
  // refusal, later renames go through.
  int intercept(records::os::Call call, size_t&) override {
    if (call != records::os::Call::Rename || refused_) return 0;
    refused_ = true;
    return EXDEV;
  }

 private:
  bool refused_ = false;
};

TEST_F(ConflictCopy, OnAnotherDiskCopiedWholeThenRemoved) {
  QString keptAs;
  {
    // The block ends the filter's life before the results are checked.
    const OtherDisk otherDisk;
    ASSERT_TRUE(records::SetConflictCopyAside(dir.folder(), copyName, keptAs).ok());
  }
  EXPECT_FALSE(QFile::exists(dir.filePath(copyName)));
  QFile moved(keptAs);
  ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
  EXPECT_EQ(moved.readAll(), RecordsOf("axyzw"));
  // Hidden files are listed too, so a leftover from the copying would show. The copy keeps its
  // plain name, as nothing else holds it here.
  EXPECT_EQ(QDir(QFileInfo(keptAs).absolutePath()).entryList(QDir::Files | QDir::Hidden),
            QStringList{copyName});
}

}  // namespace
