// Damaged and unusual data files, each given to every reader of the record layer: it opens (or
// gives its clear message), reads without crashing, and changes nothing in the folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "records/instructions_file.h"
#include "records/record_file.h"
#include "records/record_types.h"
#include "records/section_names_file.h"
#include "tests/support/file_limits.h"
#include "tests/support/temp_data_dir.h"

namespace {

using records::FileStatus;
using testing_support::TempDataDir;

struct Damage {
  const char* name;
  // Puts the damaged file in place under the given name.
  std::function<void(const TempDataDir&, const QString&)> make;
  QString shownReason;  // the message when the file cannot be opened; "" when it opens
  bool needsPermissionBits = false;
};

void Fill(const TempDataDir& dir, const QString& name, const QByteArray& bytes) {
  dir.write(name, bytes);
}

// A sparse file with one record more than a file can count, and a little beyond.
void TooManyRecords(const TempDataDir& dir, const QString& name) {
  dir.write(name, "x");
  ASSERT_EQ(::truncate(QFile::encodeName(dir.filePath(name)).constData(), 32768LL * 720 + 5), 0);
}

QByteArray EveryByte() {
  QByteArray bytes;
  for (int round = 0; round < 6; ++round)
    for (int b = 0; b < 256; ++b) bytes += char(b);
  return bytes;
}

const Damage kDamages[] = {
    {"zero_length", [](auto& dir, auto& name) { Fill(dir, name, {}); }, {}},
    {"odd_length", [](auto& dir, auto& name) { Fill(dir, name, QByteArray(1081, 'k')); }, {}},
    {"more_records_than_counted", TooManyRecords, {}},
    {"undefined_code_page_bytes",
     [](auto& dir, auto& name) {
       Fill(dir, name, QByteArray("\x81\x83\x88\x90\x98", 5).repeated(300));
     },
     {}},
    {"every_byte_zero_included", [](auto& dir, auto& name) { Fill(dir, name, EveryByte()); }, {}},
    {"folder_in_its_place",
     [](auto& dir, auto& name) { ASSERT_TRUE(QDir(dir.path()).mkdir(name)); },
     QStringLiteral("je to složka (kód 21)")},
    {"no_read_permission",
     [](auto& dir, auto& name) {
       Fill(dir, name, QByteArray(720, 'k'));
       ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath(name)).constData(), 0), 0);
     },
     QStringLiteral("přístup odepřen (kód 13)"), true},
    {"symlink_loop",
     [](auto& dir, auto& name) {
       ASSERT_TRUE(QFile::link(dir.filePath(name), dir.filePath(name)));
     },
     QStringLiteral("příliš mnoho symbolických odkazů (smyčka odkazů) (kód 40)")},
};

void PrintTo(const Damage& damage, std::ostream* out) {
  *out << damage.name;
}

// What the folder holds: every entry with its kind, size and, for a small file, its bytes.
QStringList FolderContents(const TempDataDir& dir) {
  QStringList contents;
  const QDir folder(dir.path());
  for (const QFileInfo& entry : folder.entryInfoList(QDir::AllEntries | QDir::System |
                                                     QDir::Hidden | QDir::NoDotAndDotDot)) {
    QFile file(entry.filePath());
    const QByteArray bytes =
        entry.size() < 100000 && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    contents << QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(entry.fileName())
                    .arg(entry.isSymLink() ? "link"
                         : entry.isDir()   ? "folder"
                                           : "file")
                    .arg(entry.size())
                    .arg(qHash(bytes))
                    .arg(entry.lastModified().toMSecsSinceEpoch());
  }
  return contents;
}

struct Reader {
  const char* file;
  // Opens and reads everything as the file's owner does; gives the first failure.
  std::function<FileStatus()> readAll;
};

FileStatus ReadEveryRecord() {
  records::RecordFileOf<records::BookPage> file(QStringLiteral("kniho1.dat"));
  const FileStatus opened = file.OpenRecordFile();
  if (!file.isOpen()) return opened;
  records::BookPage page;
  for (const int n : {1, 2, int(file.RecordCount())}) {
    if (FileStatus read = file.GetRecord(n, page); !read.ok()) return read;
    for (int k = 0; k < page.fieldCount(); ++k) page.field(k);
  }
  QByteArray block;
  if (FileStatus read = file.ReadRecords(file.RecordCount() - 50, 100, block); !read.ok())
    return read;
  return opened;
}

FileStatus ReadEveryName() {
  records::SectionNamesFile names;
  const FileStatus opened = names.open();
  if (!names.isOpen()) return opened;
  for (int k = 1; k <= records::SectionNamesFile::kSections; ++k) {
    QString name;
    if (FileStatus read = names.readName(k, name); !read.ok()) return read;
  }
  return opened;
}

const Reader kReaders[] = {
    {"kniho1.dat", ReadEveryRecord},
    {"obor.dat", ReadEveryName},
    {"napo.dat",
     [] {
       QString text;
       return records::LoadInstructions(text);
     }},
};

class DamagedFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedFile, EveryReaderOpensItOrSaysWhyAndChangesNothing) {
  const Damage& damage = GetParam();
  testing_support::PermissionBitsEnforced enforced;
  if (damage.needsPermissionBits && !enforced.active()) GTEST_SKIP() << enforced.why();
  for (const Reader& reader : kReaders) {
    SCOPED_TRACE(reader.file);
    TempDataDir dir;
    damage.make(dir, QString::fromLatin1(reader.file));
    const QStringList before = FolderContents(dir);
    const FileStatus status = reader.readAll();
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

INSTANTIATE_TEST_SUITE_P(EveryDamage, DamagedFile, testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
