// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged and unusual data files, each given to every reader of the record layer: it opens (or
// gives its clear message), reads without crashing, and changes nothing in the folder.
#include <gtest/gtest.h>

#include <functional>

#include "records/instructions_file.h"
#include "records/record_file.h"
#include "records/record_types.h"
#include "records/section_names_file.h"
#include "tests/support/damaged_files.h"
#include "tests/support/file_limits.h"
#include "tests/support/temp_data_dir.h"

namespace {

using records::FileStatus;
using testing_support::Damage;
using testing_support::FolderContents;
using testing_support::TempDataDir;

// One file of the data folder together with the way it is read, so that the same damage can be
// tried on each of them.
struct Reader {
  const char* file;
  // Opens and reads everything as the file's owner does; gives the first failure.
  std::function<FileStatus(const records::DataFolder& folder)> readAll;
};

// Opens the book file and reads single records, their fields and a block. A status from opening
// that is not ok does not end the reading as long as the file is open; it is returned at the end.
FileStatus ReadEveryRecord(const records::DataFolder& folder) {
  records::RecordFileOf<records::BookPage> file(folder, QStringLiteral("kniho1.dat"));
  const FileStatus opened = file.OpenRecordFile();
  if (!file.isOpen()) return opened;
  records::BookPage page;
  // These numbers may lie outside the file: record 2 of a file with one record, or 0 as the last
  // record of an empty one. Such a number must not crash the reader.
  for (const int n : {1, 2, int(file.RecordCount())}) {
    if (FileStatus read = file.GetRecord(n, page); !read.ok()) return read;
    // The texts are dropped; the point is that damaged bytes can be turned into text without a
    // crash.
    for (int k = 0; k < page.fieldCount(); ++k) page.shownField(k, false);
  }
  QByteArray block;
  // Asks for a range that overhangs the end, and in a short file the start too: with 12 records it
  // begins at -38.
  if (FileStatus read = file.readRecords(file.RecordCount() - 50, 100, block); !read.ok())
    return read;
  return opened;
}

// Works like ReadEveryRecord for the section names, numbered from 1 to kSections inclusive.
FileStatus ReadEveryName(const records::DataFolder& folder) {
  records::SectionNamesFile names(folder);
  const FileStatus opened = names.open();
  if (!names.isOpen()) return opened;
  for (int k = 1; k <= records::SectionNamesFile::kSections; ++k) {
    QString name;
    if (FileStatus read = names.readName(k, name); !read.ok()) return read;
  }
  return opened;
}

// The file name is what the damage is made under, so it must be the name its function opens.
// LoadInstructions opens and reads in one call and needs no function of its own.
const Reader kReaders[] = {
    {"kniho1.dat", ReadEveryRecord},
    {"obor.dat", ReadEveryName},
    {"napo.dat",
     [](const records::DataFolder& folder) {
       QString text;
       return records::LoadInstructions(folder, text);
     }},
};

class DamagedFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedFile, EveryReaderOpensItOrSaysWhyAndChangesNothing) {
  const Damage& damage = GetParam();
  // Permission bits do not stop every user, root for one. Where they have no effect, a damage made
  // of them would not show, so that case is skipped.
  testing_support::PermissionBitsEnforced enforced;
  if (damage.needsPermissionBits && !enforced.active()) GTEST_SKIP() << enforced.why();
  for (const Reader& reader : kReaders) {
    SCOPED_TRACE(reader.file);
    // A new folder for each reader, so the damage made for one file cannot affect the next.
    TempDataDir dir;
    damage.make(dir, QString::fromLatin1(reader.file));
    // Listed after the damage is made, so that a difference below comes from the reader.
    const QStringList before = FolderContents(dir);
    const FileStatus status = reader.readAll(dir.folder());
    // An empty reason marks a file that is unusual but must be read without complaint. Otherwise
    // the message must hold both the file's name in Czech quotes and the reason.
    if (damage.shownReason.isEmpty()) {
      EXPECT_TRUE(status.ok()) << status.message().toStdString();
    } else {
      EXPECT_FALSE(status.ok());
      EXPECT_TRUE(status.message().contains(QStringLiteral("„%1“").arg(reader.file)))
          << status.message().toStdString();
      EXPECT_TRUE(status.message().contains(damage.shownReason)) << status.message().toStdString();
    }
    EXPECT_EQ(FolderContents(dir), before);
  }
}

// Each damage becomes a test of its own under its name, so the names must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryDamage, DamagedFile,
                         testing::ValuesIn(testing_support::DamagedFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
