// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a data file in the data folder, in whatever letter case it was copied.
#include "records/data_directory.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cerrno>

#include "records/catalogue_files.h"
#include "records/file_status.h"
#include "tests/records/record_bytes.h"
#include "tests/support/call_faults.h"
#include "tests/support/temp_data_dir.h"

namespace {

using records_testing::PageOf;
using records_testing::RecordsOf;
using testing_support::TempDataDir;

// The exact name wins over other spellings, and without any match the exact name is returned as
// the file to create.
TEST(DataFolder, ExactNameThenOtherLetterCaseThenTheNameToCreate) {
  struct Case {
    QStringList present;
    QString resolved;
  };
  // With three other spellings the choice does not depend on the order of the listing: capitals
  // sort before small letters, so "KNIHO1.DAT" comes first. Names that are merely similar, such as
  // "kniho1.dat.bak", do not match.
  const Case cases[] = {
      {{}, "kniho1.dat"},
      {{"KNIHO1.DAT"}, "KNIHO1.DAT"},
      {{"KNIHO1.DAT", "kniho1.dat"}, "kniho1.dat"},
      {{"kniho1.DAT", "Kniho1.dat", "KNIHO1.DAT"}, "KNIHO1.DAT"},  // first in sorted order
      {{"kniho1.dat.bak", "kniho2.dat"}, "kniho1.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.present.join(' ').toStdString());
    TempDataDir dir;
    for (const QString& name : c.present) dir.write(name, "x");
    EXPECT_EQ(dir.folder().resolve("kniho1.dat"), dir.filePath(c.resolved));
  }
}

TEST(DataFolder, OtherLetterCaseSkipsFoldersAndNeedsAListing) {
  TempDataDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir("KNIHO1.DAT"));
  // The link points to a file that does not exist. Its name still counts as taken, so the resolved
  // path is the link and not a second name beside it.
  ASSERT_TRUE(QFile::link(dir.filePath("nikde"), dir.filePath("Video.DAT")));
  EXPECT_EQ(dir.folder().resolve("kniho1.dat"), dir.filePath("kniho1.dat"));
  EXPECT_EQ(dir.folder().resolve("Video.dat"), dir.filePath("Video.DAT"));  // a link to create

  dir.write("Disk.DAT", "x");
  {
    // While Stat fails, the other spelling cannot be found and the exact name is returned. The
    // same call after the block finds "Disk.DAT", so the failed attempt is not remembered.
    const testing_support::FailingCallsOf noListing(records::os::Call::Stat, EIO);
    EXPECT_EQ(dir.folder().resolve("Disk.dat"), dir.filePath("Disk.dat"));
  }
  EXPECT_EQ(dir.folder().resolve("Disk.dat"), dir.filePath("Disk.DAT"));
}

// Both folders have section 1 open at the same time and are written in turn, so a file or count
// shared between them would show up as a record in the wrong folder.
TEST(DataFolder, CataloguesOfTwoFoldersKeepToTheirOwnFiles) {
  TempDataDir first;
  TempDataDir second;
  first.write("kniho1.dat", RecordsOf("a"));
  ASSERT_TRUE(first.files().bookSection(1).OpenRecordFile().ok());
  ASSERT_TRUE(second.files().bookSection(1).OpenRecordFile().ok());
  // The first folder already has one record; the second must still count none.
  EXPECT_EQ(second.files().bookSection(1).RecordCount(), 0);
  EXPECT_TRUE(second.files().bookSection(1).PutRecord(1, PageOf('b')).ok());
  EXPECT_TRUE(first.files().bookSection(1).PutRecord(2, PageOf('c')).ok());
  first.files().bookSection(1).CloseRecordFile();
  second.files().bookSection(1).CloseRecordFile();

  EXPECT_EQ(first.read("kniho1.dat"), RecordsOf("ac"));
  EXPECT_EQ(second.read("kniho1.dat"), RecordsOf("b"));
}

TEST(DataFolder, FileInOtherLetterCaseIsOpenedAndWrittenInPlace) {
  TempDataDir dir;
  dir.write("KNIHO1.DAT", RecordsOf("a"));
  // A reference, since bookSection gives the same object each time and the open state belongs to
  // it.
  auto& file = dir.files().bookSection(1);
  ASSERT_TRUE(file.OpenRecordFile().ok());
  EXPECT_EQ(file.RecordCount(), 1);
  // Record 2 is one behind the end and is added to the file; the name found at opening is used for
  // writing as well.
  EXPECT_TRUE(file.PutRecord(2, PageOf('b')).ok());
  file.CloseRecordFile();

  EXPECT_EQ(dir.read("KNIHO1.DAT"), RecordsOf("ab"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"KNIHO1.DAT"})
      << "no second file in the exact name";
}

TEST(CatalogueFiles, EachInstanceHasItsFileNameAndRecordLength) {
  TempDataDir dir;
  records::CatalogueFiles& files = dir.files();
  struct Case {
    records::RecordFile& file;
    QString name;
    int length;
  };
  // The record length decides where each record begins, so a wrong one would shift everything
  // after the first record. Letter case differs between the names and is part of what is compared.
  const Case cases[] = {
      {files.bookSection(1), "kniho1.dat", 720}, {files.bookSection(2), "Kniho2.dat", 720},
      {files.bookSection(3), "Kniho3.dat", 720}, {files.bookSection(4), "Kniho4.dat", 720},
      {files.bookSection(5), "Kniho5.dat", 720}, {files.video(), "Video.dat", 720},
      {files.audio(), "Audio.dat", 724},         {files.cds(), "CD.dat", 764},
      {files.disks(), "Disk.dat", 1060},         {files.loans(), "Pujc.dat", 750},
      {files.notes(), "zapis.dat", 2200},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.file.fileName(), c.name);
    EXPECT_EQ(c.file.recordLength(), c.length) << c.name.toStdString();
    EXPECT_EQ(c.file.folder().path(), dir.path());
  }
  // Asking twice gives the same object, so callers share one open file and one record count.
  EXPECT_EQ(&files.bookSection(2), &files.bookSection(2));
}

}  // namespace

namespace {

using records::PrepareDataFolder;
using records::PreparedFolder;

TEST(PreparedFolder, MissingFolderIsCreatedWithItsParentsAndLeftEmpty) {
  TempDataDir dir;
  // The parent "a" does not exist either, so two folders have to be made.
  const QString folder = dir.filePath("a/Tamvero");
  const PreparedFolder prepared = PrepareDataFolder(folder);
  EXPECT_EQ(prepared.state, PreparedFolder::State::Writable);
  EXPECT_EQ(prepared.path, folder);
  EXPECT_TRUE(prepared.status.ok());
  ASSERT_TRUE(QFileInfo(folder).isDir());
  // Hidden and system entries are included, so a leftover with a dot name would be noticed too.
  EXPECT_TRUE(
      QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
      << "the probe of writing leaves nothing behind";
  EXPECT_EQ(records::MenuDataFolder("/home/eva"), "/home/eva/Tamvero");
}

// The path comes back absolute and without "..". The folder "sbirka" does not exist, and the
// result does not pass through it.
TEST(PreparedFolder, RelativeFolderIsTakenFromTheCurrentDirectory) {
  TempDataDir dir;
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  const PreparedFolder prepared = PrepareDataFolder("sbirka/../katalog");
  // The current directory belongs to the whole process, so it is put back before the checks and
  // other tests do not run inside a folder that is about to go.
  QDir::setCurrent(before);
  // The canonical path is used because the temporary folder may itself be reached through a link,
  // while the current directory is reported with links resolved.
  EXPECT_EQ(prepared.path, QDir(dir.path()).canonicalPath() + "/katalog");
  EXPECT_TRUE(QFileInfo(dir.filePath("katalog")).isDir());
}

TEST(PreparedFolder, FolderThatCannotBeUsedOrWrittenIsNamed) {
  TempDataDir dir;
  dir.write("soubor", "x");
  struct Case {
    QString folder;
    PreparedFolder::State state;
  };
  // No one, not even root, may create a file in /sys.
  const Case cases[] = {
      {dir.filePath("soubor"), PreparedFolder::State::Unusable},
      {dir.filePath("soubor/katalog"), PreparedFolder::State::Unusable},
      {"/sys", PreparedFolder::State::ReadOnly},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder.toStdString());
    const PreparedFolder prepared = PrepareDataFolder(c.folder);
    EXPECT_EQ(prepared.state, c.state);
    // The message names the folder that was asked for, even where the obstacle is its parent.
    EXPECT_TRUE(prepared.status.message().contains(QStringLiteral("„%1“").arg(c.folder)))
        << prepared.status.message().toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("soubor/katalog")));
}

// The folder's check goes through the file calls, and says why in the words of every other file
// message.
TEST(PreparedFolder, RefusedProbeIsWordedAsEveryFileProblem) {
  TempDataDir dir;
  // EDQUOT means that the user's disk quota is used up. The folder is there and readable, so the
  // result is ReadOnly and not Unusable.
  testing_support::FailingCall refused(1, {"EDQUOT", EDQUOT, false, true, {}});
  const PreparedFolder prepared = PrepareDataFolder(dir.path());
  refused.lift();
  EXPECT_EQ(prepared.state, PreparedFolder::State::ReadOnly);
  // The reason is compared with FileStatus::Reason and not with fixed words, so this check follows
  // a change of wording there.
  EXPECT_TRUE(prepared.status.message().contains(records::FileStatus::Reason(EDQUOT)))
      << prepared.status.message().toStdString();
  EXPECT_TRUE(prepared.status.message().contains(QStringLiteral("(kód %1)").arg(EDQUOT)));
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A missing folder is made through the file calls too: a disk that refuses it is named.
TEST(PreparedFolder, FolderThatCannotBeMadeIsUnusableAndSaysWhy) {
  TempDataDir dir;
  const QString missing = dir.filePath(QStringLiteral("nová/katalog"));
  // Declared outside the block so that it outlasts the simulated failure.
  PreparedFolder prepared;
  {
    testing_support::FailingCallsOf readOnlyDisk(records::os::Call::MakeFolder, EROFS);
    prepared = PrepareDataFolder(missing);
  }
  EXPECT_EQ(prepared.state, PreparedFolder::State::Unusable);
  // The whole path asked for is named, although its parent "nová" is missing as well. EROFS gives
  // both the reason and the code 30.
  EXPECT_EQ(prepared.status.message(),
            QStringLiteral("Složku „%1“ nelze vytvořit: disk je jen pro čtení "
                           "(kód 30).")
                .arg(missing));
  // Nothing may be left half made, not even the parent.
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

}  // namespace
