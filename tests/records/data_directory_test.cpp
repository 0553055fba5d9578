// Finding a data file in the data directory, in whatever letter case it was copied.
#include "records/data_directory.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "records/catalogue_files.h"
#include "tests/records/record_bytes.h"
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
