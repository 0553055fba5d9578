// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/damaged_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testing_support {

namespace {

// Spoils data files on purpose and takes a fingerprint of a folder. Each entry of the list pairs a
// function that puts one bad file in place with the message expected when opening it fails, an
// empty message meaning that it opens. The fingerprint is one line of text for each entry, so two
// lists taken before and after some action are equal as long as names, kinds, sizes, times and
// small contents stayed the same. A failed assertion while a file is being made leaves only that
// helper.
void Fill(const TempDataDir& dir, const QString& name, const QByteArray& bytes) {
  dir.write(name, bytes);
}

// A sparse file with one record more than a file can count, and a little beyond.
void TooManyRecords(const TempDataDir& dir, const QString& name) {
  dir.write(name, "x");
  // The file must exist before truncate can lengthen it, hence the one byte written first. It ends
  // up 23,592,965 bytes long: 32768 records of 720 bytes and 5 bytes over.
  ASSERT_EQ(::truncate(QFile::encodeName(dir.filePath(name)).constData(), 32768LL * 720 + 5), 0);
}

QByteArray EveryByte() {
  QByteArray bytes;
  // Six rounds give 1536 bytes, which is two records of 720 and 96 bytes over. The counter is an
  // int because a char could never reach 256 and the loop would not end.
  for (int round = 0; round < 6; ++round)
    for (int b = 0; b < 256; ++b) bytes += char(b);
  return bytes;
}

}  // namespace

const std::vector<Damage>& DamagedFiles() {
  // Built at the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<Damage> damages = {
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
         // Mode 0 does not stop root from reading, so this entry is marked as needing enforced
         // permission bits.
         ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath(name)).constData(), 0), 0);
       },
       QStringLiteral("přístup odepřen (kód 13)"), true},
      {"symlink_loop",
       [](auto& dir, auto& name) {
         // Target and link name are the same path, so following the link leads back to it until
         // the system gives up.
         ASSERT_TRUE(QFile::link(dir.filePath(name), dir.filePath(name)));
       },
       QStringLiteral("příliš mnoho symbolických odkazů (smyčka odkazů) (kód 40)")},
  };
  return damages;
}

// What the folder holds: every entry with its kind, size and, for a small file, its bytes.
QStringList FolderContents(const TempDataDir& dir) {
  QStringList contents;
  const QDir folder(dir.path());
  // QDir::System is what makes links that lead nowhere, such as the looped one, appear in the
  // list.
  for (const QFileInfo& entry : folder.entryInfoList(QDir::AllEntries | QDir::System |
                                                     QDir::Hidden | QDir::NoDotAndDotDot)) {
    QFile file(entry.filePath());
    // The size is tested first, so a huge sparse file is never read. Folders and unreadable files
    // count as empty.
    const QByteArray bytes =
        entry.size() < 100000 && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // The link test comes before the folder test because isDir() follows links and would call a
    // link to a folder a folder.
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

}  // namespace testing_support
