// SPDX-License-Identifier: GPL-3.0-or-later
// napo.dat: the instruction text as one quoted item.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>

#include "records/file_calls.h"
#include "records/instructions_file.h"
#include "tests/support/call_faults.h"
#include "tests/support/file_limits.h"
#include "tests/support/temp_data_dir.h"

namespace {

using records::FileStatus;
using records::LoadInstructions;
using records::SaveInstructions;
using testing_support::TempDataDir;

// Starts from a text no test stores, so a load that reports success without setting its result
// shows up as "not loaded" rather than passing for an empty text. The check is an EXPECT because
// gtest's ASSERT macros cannot be used in a function that returns a value.
QString Loaded(const TempDataDir& dir) {
  QString text = "not loaded";
  EXPECT_TRUE(LoadInstructions(dir.folder(), text).ok());
  return text;
}

// Quotes and line breaks are the hard cases, since both also have a role in the stored form: a
// quote ends the item unless doubled, and a final line break in the text must stay apart from the
// one written after the closing quote.
TEST(Instructions, TextSurvivesSavingAndLoading) {
  const char* const texts[] = {
      "",
      "Jeden řádek",
      "První řádek\nDruhý, třetí, čtvrtý\n\nPo prázdném řádku",
      "Stiskněte \"Uložit\", pak \"\"dvojité\"\" a \"",
      "\"celé v uvozovkách\"",
      "končí zalomením\n",
      "\n",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    TempDataDir dir;
    ASSERT_TRUE(SaveInstructions(dir.folder(), QString::fromUtf8(text)).ok());
    EXPECT_EQ(Loaded(dir), QString::fromUtf8(text));
  }
}

TEST(Instructions, SavedAsOneQuotedItemWithCrLfLineBreaks) {
  TempDataDir dir;
  ASSERT_TRUE(SaveInstructions(dir.folder(), u"Řádek 1, \"citát\"\nkonec").ok());
  // The "d" and "e" of the first word are written as \x64 and \x65 because a hex escape takes in
  // every hex digit after it: "\xE1de" would be read as one oversized character. The "k" and "t"
  // are no hex digits and can follow directly.
  EXPECT_EQ(dir.read("napo.dat"), "\"\xD8\xE1\x64\x65k 1, \"\"cit\xE1t\"\"\r\nkonec\"\r\n");
}

TEST(Instructions, TextWithCrLfBreaksIsNotStoredWithDoubleBreaks) {
  TempDataDir dir;
  ASSERT_TRUE(SaveInstructions(dir.folder(), u"a\r\nb").ok());
  EXPECT_EQ(dir.read("napo.dat"), "\"a\r\nb\"\r\n");
  // The round trip is not exact here: a CR LF given to the save comes back as a bare LF.
  EXPECT_EQ(Loaded(dir), "a\nb");
}

TEST(Instructions, StoredFilesAreRead) {
  struct Case {
    const char* what;
    QByteArray stored;
    QString text;
  };
  // A quoted item ends at its first undoubled quote and what follows is dropped; without a closing
  // quote it runs to the end of the file. Unquoted content is taken whole, commas included, less
  // its last line end. Carriage returns go only where they lead up to a line feed: "a\r\r\nb\rc"
  // gives "a\nb\rc".
  const Case cases[] = {
      {"older file", "\"line one\r\nline, two\"\r\n", "line one\nline, two"},
      {"doubled quotes", "\"say \"\"hi\"\", then go\"\r\n", "say \"hi\", then go"},
      {"no line end", "\"abc\"", "abc"},
      {"text after the item", "\"abc\" tail\r\nmore", "abc"},
      {"no closing quote", "\"abc\r\ndef", "abc\ndef"},
      {"not quoted", "plain, text\r\nsecond\r\n", "plain, text\nsecond"},
      {"not quoted, LF end", "plain\n", "plain"},
      {"empty file", "", ""},
      {"code page", "\"\x8E\xE8\"\r\n", "Žč"},
      {"carriage returns before a line end", "\"a\r\r\nb\rc\"\r\n", "a\nb\rc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDataDir dir;
    dir.write("napo.dat", c.stored);
    EXPECT_EQ(Loaded(dir), c.text);
  }
}

TEST(Instructions, MissingFileIsEmptyTextAndIsNotCreated) {
  TempDataDir dir;
  // The helper also expects an ok status, so a missing file counts as a successful load.
  EXPECT_EQ(Loaded(dir), "");
  EXPECT_FALSE(QFile::exists(dir.filePath("napo.dat")));
}

TEST(Instructions, SavingReplacesALongerTextAndLeavesNoOtherFile) {
  TempDataDir dir;
  ASSERT_TRUE(SaveInstructions(dir.folder(), u"A much longer first text\nwith two lines").ok());
  dir.write("napo.dat.new", QByteArray(100, 'x'));  // left behind by an interrupted save
  ASSERT_TRUE(SaveInstructions(dir.folder(), u"short").ok());
  // Exactly nine bytes: a save that wrote over the start of the longer text without cutting it
  // would leave its tail here.
  EXPECT_EQ(dir.read("napo.dat"), "\"short\"\r\n");
  // Hidden entries are listed too, so a leftover under a dotted name would also fail the test.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"napo.dat"});
}

// A copy left beside the file by an interrupted save is never written into, even while it cannot
// be removed: the text is saved as a new file of its own, and the copy goes at the next save.
TEST(Instructions, CopyLeftBehindIsNeverWrittenInto) {
  TempDataDir dir;
  ASSERT_TRUE(SaveInstructions(dir.folder(), u"stored").ok());
  dir.write("napo.dat.new", QByteArray(100, 'x'));

  // Declared outside the block so that the status can be checked after removals work again.
  FileStatus saved;
  {
    testing_support::FailingCallsOf removalsFail(records::os::Call::Remove, EIO);
    saved = SaveInstructions(dir.folder(), u"new");
  }
  EXPECT_TRUE(saved.ok()) << saved.message().toStdString();
  EXPECT_EQ(dir.read("napo.dat"), "\"new\"\r\n");
  // Still the same 100 bytes, so the new text reached napo.dat by way of another file.
  EXPECT_EQ(dir.read("napo.dat.new"), QByteArray(100, 'x'));

  ASSERT_TRUE(SaveInstructions(dir.folder(), u"newer").ok());
  EXPECT_EQ(dir.read("napo.dat"), "\"newer\"\r\n");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"napo.dat"});
}

// Another user's link under the file's name is neither followed nor replaced.
TEST(Instructions, AnotherUsersLinkInTheFilesPlaceIsNotWrittenThrough) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make a link of another user (uid 65534)";
  TempDataDir dir;
  dir.write("victim", "precious");
  const QByteArray link = QFile::encodeName(dir.filePath("napo.dat"));
  ASSERT_EQ(::symlink(QFile::encodeName(dir.filePath("victim")).constData(), link.constData()), 0);
  // lchown changes the owner of the link itself; chown would follow it and give away the victim
  // file instead.
  ASSERT_EQ(::lchown(link.constData(), 65534, 65534), 0);
  const FileStatus saved = SaveInstructions(dir.folder(), u"new");
  EXPECT_TRUE(
      saved.message().contains(QStringLiteral("patří jinému uživateli (číslo uživatele 65534)")))
      << saved.message().toStdString();
  EXPECT_EQ(dir.read("victim"), "precious");
  EXPECT_EQ(QFile::symLinkTarget(dir.filePath("napo.dat")), dir.filePath("victim"));
}

TEST(Instructions, FailedSaveKeepsTheStoredText) {
  // Root may write whatever the permission bits say, so without this guard the chmod below would
  // deny nothing. Being declared before the folder, it is destroyed after it.
  testing_support::PermissionBitsEnforced enforced;
  if (!enforced.active()) {
    GTEST_SKIP() << "root could not give up writing past permission bits: " << enforced.why();
  }
  TempDataDir dir;
  ASSERT_TRUE(SaveInstructions(dir.folder(), u"stored").ok());
  // Takes away the right to create or rename entries in the folder, while the mode of napo.dat
  // itself stays as it was.
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);

  const FileStatus saved = SaveInstructions(dir.folder(), u"new text");
  EXPECT_EQ(saved.problem(), FileStatus::Problem::NoPermission);
  EXPECT_EQ(saved.message(), QStringLiteral("Soubor „napo.dat“ nelze zapsat: do složky „%1“ nelze "
                                            "zapisovat, přístup odepřen (kód 13).")
                                 .arg(dir.path()));
  EXPECT_EQ(Loaded(dir), "stored");

  // The checks since the first chmod are all EXPECTs, so this line is reached even when one fails
  // and the folder does not stay unwritable.
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
  EXPECT_TRUE(SaveInstructions(dir.folder(), u"new text").ok());
  EXPECT_EQ(Loaded(dir), "new text");
}

}  // namespace
