// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a data file in the data directory, in whatever letter case it was copied.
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

using records::ResolveDataFile;
using records_testing::PageOf;
using records_testing::RecordsOf;
using testing_support::TempDataDir;

TEST(DataDirectory, ExactNameThenOtherLetterCaseThenTheNameToCreate) {
  struct Case {
    QStringList present;
    QString resolved;
  };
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
    EXPECT_EQ(ResolveDataFile("kniho1.dat"), dir.filePath(c.resolved));
  }
}

TEST(DataDirectory, DefaultsToTheCurrentDirectory) {
  ASSERT_EQ(records::DataDirectory(), ".");
  EXPECT_EQ(QDir::cleanPath(ResolveDataFile("zapis.dat")), "zapis.dat");
}

TEST(DataDirectory, FileInOtherLetterCaseIsOpenedAndWrittenInPlace) {
  TempDataDir dir;
  dir.write("KNIHO1.DAT", RecordsOf("a"));
  auto& file = records::BookSectionFile(1);
  ASSERT_TRUE(file.OpenRecordFile().ok());
  EXPECT_EQ(file.RecordCount(), 1);
  EXPECT_TRUE(file.PutRecord(2, PageOf('b')).ok());
  file.CloseRecordFile();

  EXPECT_EQ(dir.read("KNIHO1.DAT"), RecordsOf("ab"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"KNIHO1.DAT"})
      << "no second file in the exact name";
}

TEST(CatalogueFiles, EachInstanceHasItsFileNameAndRecordLength) {
  struct Case {
    records::RecordFile& file;
    QString name;
    int length;
  };
  const Case cases[] = {
      {records::BookSectionFile(1), "kniho1.dat", 720},
      {records::BookSectionFile(2), "Kniho2.dat", 720},
      {records::BookSectionFile(3), "Kniho3.dat", 720},
      {records::BookSectionFile(4), "Kniho4.dat", 720},
      {records::BookSectionFile(5), "Kniho5.dat", 720},
      {records::VideoFile(), "Video.dat", 720},
      {records::AudioFile(), "Audio.dat", 724},
      {records::CdFile(), "CD.dat", 764},
      {records::DiskFile(), "Disk.dat", 1060},
      {records::LoanFile(), "Pujc.dat", 750},
      {records::NotesFile(), "zapis.dat", 2200},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.file.fileName(), c.name);
    EXPECT_EQ(c.file.recordLength(), c.length) << c.name.toStdString();
  }
  EXPECT_EQ(&records::BookSectionFile(2), &records::BookSectionFile(2));
}

}  // namespace

namespace {

using records::DataFolder;
using records::PrepareDataFolder;

TEST(DataFolder, MissingFolderIsCreatedWithItsParentsAndLeftEmpty) {
  TempDataDir dir;
  const QString folder = dir.filePath("a/Tamvero");
  const DataFolder prepared = PrepareDataFolder(folder);
  EXPECT_EQ(prepared.state, DataFolder::State::Writable);
  EXPECT_EQ(prepared.path, folder);
  EXPECT_TRUE(prepared.message.isEmpty());
  ASSERT_TRUE(QFileInfo(folder).isDir());
  EXPECT_TRUE(
      QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
      << "the probe of writing leaves nothing behind";
  EXPECT_EQ(records::MenuDataFolder("/home/eva"), "/home/eva/Tamvero");
}

TEST(DataFolder, RelativeFolderIsTakenFromTheCurrentDirectory) {
  TempDataDir dir;
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  const DataFolder prepared = PrepareDataFolder("sbirka/../katalog");
  QDir::setCurrent(before);
  EXPECT_EQ(prepared.path, QDir(dir.path()).canonicalPath() + "/katalog");
  EXPECT_TRUE(QFileInfo(dir.filePath("katalog")).isDir());
}

TEST(DataFolder, FolderThatCannotBeUsedOrWrittenIsNamed) {
  TempDataDir dir;
  dir.write("soubor", "x");
  struct Case {
    QString folder;
    DataFolder::State state;
  };
  // No one, not even root, may create a file in /sys.
  const Case cases[] = {
      {dir.filePath("soubor"), DataFolder::State::Unusable},
      {dir.filePath("soubor/katalog"), DataFolder::State::Unusable},
      {"/sys", DataFolder::State::ReadOnly},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder.toStdString());
    const DataFolder prepared = PrepareDataFolder(c.folder);
    EXPECT_EQ(prepared.state, c.state);
    EXPECT_TRUE(prepared.message.contains(QStringLiteral("„%1“").arg(c.folder)))
        << prepared.message.toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("soubor/katalog")));
}

// The folder's check goes through the file calls, and says why in the words of every other file
// message.
TEST(DataFolder, RefusedProbeIsWordedAsEveryFileProblem) {
  TempDataDir dir;
  testing_support::FailingCall refused(1, {"EDQUOT", EDQUOT, false, true, {}});
  const DataFolder prepared = PrepareDataFolder(dir.path());
  refused.lift();
  EXPECT_EQ(prepared.state, DataFolder::State::ReadOnly);
  EXPECT_TRUE(prepared.message.contains(records::FileStatus::Reason(EDQUOT)))
      << prepared.message.toStdString();
  EXPECT_TRUE(prepared.message.contains(QStringLiteral("(kód %1)").arg(EDQUOT)));
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A missing folder is made through the file calls too: a disk that refuses it is named.
TEST(DataFolder, FolderThatCannotBeMadeIsUnusableAndSaysWhy) {
  TempDataDir dir;
  const QString missing = dir.filePath(QStringLiteral("nová/katalog"));
  DataFolder prepared;
  {
    testing_support::FailingCallsOf readOnlyDisk(records::os::Call::MakeFolder, EROFS);
    prepared = PrepareDataFolder(missing);
  }
  EXPECT_EQ(prepared.state, DataFolder::State::Unusable);
  EXPECT_EQ(prepared.message, QStringLiteral("Složku „%1“ nelze vytvořit: disk je jen pro čtení "
                                             "(kód 30).")
                                  .arg(missing));
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

}  // namespace
