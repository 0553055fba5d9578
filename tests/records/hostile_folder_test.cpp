// SPDX-License-Identifier: GPL-3.0-or-later
// A data folder that someone else can write: links, special files and other users' files put
// where the program expects its journal or its data file are never read or written through, the
// user is told, and the pages still land whole, their journals kept in the user's state folder.
// The same state folder serves a folder that takes no new file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <map>

#include "records/file_calls.h"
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
using records_testing::PageOf;
using records_testing::RecordsOf;
using testing_support::TempDataDir;

using BookFile = records::RecordFileOf<records::BookPage>;

constexpr uid_t kOtherUser = 65534;  // nobody

QByteArray Encoded(const QString& path) {
  return QFile::encodeName(path);
}

// Every entry of the folder as it is, without opening a pipe or following a link: a file's
// bytes, a link's target, or the kind of entry.
std::map<QString, QByteArray> Entries(const TempDataDir& dir) {
  std::map<QString, QByteArray> entries;
  for (const QString& name :
       QDir(dir.path())
           .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    const QByteArray path = Encoded(dir.filePath(name));
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0) continue;
    if (S_ISREG(info.st_mode))
      entries[name] = dir.read(name);
    else if (S_ISLNK(info.st_mode))
      entries[name] = "link to " + QFile::encodeName(QFile::symLinkTarget(dir.filePath(name)));
    else
      entries[name] = "kind " + QByteArray::number(info.st_mode & S_IFMT);
  }
  return entries;
}

// Writes record 2 of "abc" with a crash in the middle, then opens the file again: the journal,
// wherever it was kept, puts the old page back.
void CrashAndReopen(const TempDataDir& dir) {
  dir.write("t.dat", RecordsOf("abc"));
  {
    BookFile file(dir.folder(), "t.dat");
    (void)file.OpenRecordFile();
    // The journal is the first write, the page the second: cut in half, then the program dies.
    testing_support::FailingCall crash(2, {"crash", EIO, true, true, {}});
    EXPECT_FALSE(file.PutRecord(2, PageOf('N')).ok());
  }
  EXPECT_NE(dir.read("t.dat"), RecordsOf("abc")) << "the crash tore the page";
  BookFile file(dir.folder(), "t.dat");
  (void)file.OpenRecordFile();
  EXPECT_EQ(dir.read("t.dat"), RecordsOf("abc"));
  EXPECT_FALSE(RollbackJournal::WholeJournalBeside(dir.filePath("t.dat")));
}

TEST(HostileFolder, WhatStandsInTheJournalsPlaceIsNeitherReadNorWritten) {
  struct Case {
    const char* what;
    bool needsRoot;
    std::function<void(const TempDataDir&, const QString& journal)> plant;
  };
  const Case cases[] = {
      {"a link to another file", false,
       [](const TempDataDir& dir, const QString& journal) {
         dir.write("victim", "precious");
         ASSERT_EQ(
             ::symlink(Encoded(dir.filePath("victim")).constData(), Encoded(journal).constData()),
             0);
       }},
      {"a link to nowhere", false,
       [](const TempDataDir& dir, const QString& journal) {
         ASSERT_EQ(
             ::symlink(Encoded(dir.filePath("nowhere")).constData(), Encoded(journal).constData()),
             0);
       }},
      {"a pipe", false,
       [](const TempDataDir&, const QString& journal) {
         ASSERT_EQ(::mkfifo(Encoded(journal).constData(), 0666), 0);
       }},
      {"a folder", false,
       [](const TempDataDir&, const QString& journal) { ASSERT_TRUE(QDir().mkdir(journal)); }},
      {"another user's file", true,
       [](const TempDataDir& dir, const QString& journal) {
         dir.write("t.dat-journal", "planted");
         ASSERT_EQ(::chown(Encoded(journal).constData(), kOtherUser, kOtherUser), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsRoot && ::geteuid() != 0) continue;  // only root can give a file away
    TempDataDir dir;
    const QString journal = RollbackJournal::PathFor(dir.filePath("t.dat"));
    c.plant(dir, journal);
    const auto before = Entries(dir);
    dir.write("t.dat", RecordsOf("abc"));

    BookFile file(dir.folder(), "t.dat");
    const FileStatus opened = file.OpenRecordFile();
    EXPECT_EQ(opened.problem(), FileStatus::Problem::JournalRefused);
    EXPECT_EQ(opened.message(),
              QStringLiteral("Místo pojistky zápisu souboru „t.dat“ leží „%1“, což není vlastní "
                             "obyčejný soubor tohoto uživatele (je to odkaz, jiný druh souboru "
                             "nebo soubor jiného uživatele). Program ho nečte ani nemění; "
                             "pojistky zápisů ukládá do „%2“.")
                  .arg(journal, QDir(dir.statePath()).filePath("tamvero/journals")));
    EXPECT_TRUE(file.PutRecord(2, PageOf('N')).ok());
    EXPECT_TRUE(file.PutRecord(4, PageOf('M')).ok());
    EXPECT_EQ(dir.read("t.dat"), RecordsOf("aNcM"));
    file.CloseRecordFile();
    auto after = Entries(dir);
    after.erase("t.dat");
    EXPECT_EQ(after, before) << "nothing but the data file changed";
    EXPECT_FALSE(QFile::exists(RollbackJournal::StatePathFor(dir.filePath("t.dat"))))
        << "a journal that served is removed when the file is closed";

    CrashAndReopen(dir);
    after = Entries(dir);
    after.erase("t.dat");
    EXPECT_EQ(after, before);
  }
}

TEST(HostileFolder, JournalReplacedByALinkWhileTheFileIsOpenIsNotWrittenThrough) {
  TempDataDir dir;
  dir.write("t.dat", RecordsOf("abc"));
  dir.write("victim", "precious");
  BookFile file(dir.folder(), "t.dat");
  ASSERT_TRUE(file.OpenRecordFile().ok());
  ASSERT_TRUE(file.PutRecord(1, PageOf('A')).ok());
  // In a folder that another user may write, the journal is swapped for a link between edits.
  const QString journal = RollbackJournal::PathFor(dir.filePath("t.dat"));
  ASSERT_TRUE(QFile::remove(journal));
  ASSERT_EQ(::symlink(Encoded(dir.filePath("victim")).constData(), Encoded(journal).constData()),
            0);
  EXPECT_TRUE(file.PutRecord(2, PageOf('B')).ok());
  EXPECT_EQ(dir.read("t.dat"), RecordsOf("ABc"));
  EXPECT_EQ(dir.read("victim"), "precious");
  EXPECT_EQ(QFile::symLinkTarget(journal), dir.filePath("victim"));
}

TEST(HostileFolder, DataFileThroughAnotherUsersLinkIsNotOpened) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make a link of another user";
  for (const bool targetThere : {true, false}) {
    SCOPED_TRACE(targetThere ? "a link to a file of ours" : "a link to nowhere");
    TempDataDir dir;
    if (targetThere) dir.write("mine", "precious");
    ASSERT_EQ(::symlink(Encoded(dir.filePath("mine")).constData(),
                        Encoded(dir.filePath("t.dat")).constData()),
              0);
    ASSERT_EQ(::lchown(Encoded(dir.filePath("t.dat")).constData(), kOtherUser, kOtherUser), 0);
    dir.write("t.dat-journal", QByteArray());
    const auto before = Entries(dir);

    BookFile file(dir.folder(), "t.dat");
    const FileStatus opened = file.OpenRecordFile();
    EXPECT_EQ(opened.message(),
              "Soubor „t.dat“ nelze otevřít: je to odkaz, který patří jinému uživateli (číslo "
              "uživatele 65534). Cizímu odkazu program nevěří, aby nepřepsal soubor, kam odkaz "
              "vede.");
    EXPECT_FALSE(file.isOpen());
    EXPECT_FALSE(file.PutRecord(1, PageOf('N')).ok());
    EXPECT_EQ(Entries(dir), before) << "nothing is created, written or removed";
  }
}

TEST(HostileFolder, OwnLinkIsFollowed) {
  TempDataDir dir;
  dir.write("real.dat", RecordsOf("ab"));
  ASSERT_EQ(::symlink("real.dat", Encoded(dir.filePath("t.dat")).constData()), 0);
  BookFile file(dir.folder(), "t.dat");
  ASSERT_TRUE(file.OpenRecordFile().ok());
  EXPECT_EQ(file.RecordCount(), 2);
  EXPECT_TRUE(file.PutRecord(3, PageOf('N')).ok());
  EXPECT_EQ(dir.read("real.dat"), RecordsOf("abN"));
}

TEST(HostileFolder, FolderThatTakesNoNewFileKeepsItsJournalsInTheStateFolder) {
  testing_support::PermissionBitsEnforced enforced;
  if (!enforced.active()) GTEST_SKIP() << enforced.why();
  TempDataDir dir;
  dir.write("t.dat", RecordsOf("abc"));
  ASSERT_EQ(::chmod(Encoded(dir.path()).constData(), 0555), 0);
  CrashAndReopen(dir);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"t.dat"});
  ASSERT_EQ(::chmod(Encoded(dir.path()).constData(), 0755), 0);
}

// Another user who puts a link in a missing data file's place between the look at its name and
// its opening gets no file created where the link leads: the opening does not follow it.
TEST(HostileFolder, ALinkPutInAMissingFilesPlaceWhileItIsOpenedCreatesNothing) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make a link of another user (uid 65534)";
  TempDataDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir("private"));
  const QString target = dir.filePath("private/made-through-the-link");
  FileStatus opened;
  {
    const QByteArray link = Encoded(dir.filePath("t.dat"));
    testing_support::StepAtCall other(records::os::Call::Open, [&] {
      EXPECT_EQ(::symlink(Encoded(target).constData(), link.constData()), 0);
      EXPECT_EQ(::lchown(link.constData(), kOtherUser, kOtherUser), 0);
    });
    BookFile file(dir.folder(), "t.dat");
    opened = file.OpenRecordFile();
  }
  EXPECT_EQ(opened.problem(), FileStatus::Problem::ForeignLink) << opened.message().toStdString();
  EXPECT_FALSE(QFileInfo::exists(target));
}

}  // namespace
