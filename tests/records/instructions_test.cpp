// SPDX-License-Identifier: GPL-3.0-or-later
// napo.dat: the instruction text as one quoted item.
#include <gtest/gtest.h>
#include <sys/stat.h>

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

// Saves and loads the instruction text in a fresh temporary folder and compares both the text read
// back and the raw bytes of napo.dat. In memory the text has bare quotes and \n breaks; on disk it
// is one quoted item in code page bytes, with inner quotes doubled and \r\n breaks. The shared
// loading helper starts from a text that no test stores, so a load that leaves its argument alone
// cannot pass for an empty text. The later tests disturb a save with a leftover napo.dat.new, a
// failing removal or a folder closed to writing, and expect the stored text to survive a failure.
QString Loaded(const TempDataDir& dir) {
  QString text = "not loaded";
  EXPECT_TRUE(LoadInstructions(dir.folder(), text).ok());
  return text;
}

TEST(Instructions, TextSurvivesSavingAndLoading) {
  // Quotes at either end must not merge with the item's own, and a final line break must stay
  // apart from the one that ends the item: "\n" is stored as a quote, \r\n, a quote and \r\n.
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
  // The letters d and e are written as \x64 and \x65 because they are hex digits and would
  // otherwise be read as part of the \xE1 escape before them.
  EXPECT_EQ(dir.read("napo.dat"), "\"\xD8\xE1\x64\x65k 1, \"\"cit\xE1t\"\"\r\nkonec\"\r\n");
}

TEST(Instructions, TextWithCrLfBreaksIsNotStoredWithDoubleBreaks) {
  TempDataDir dir;
  // Turning each \n into \r\n without regard to the \r already there would store \r\r\n.
  ASSERT_TRUE(SaveInstructions(dir.folder(), u"a\r\nb").ok());
  EXPECT_EQ(dir.read("napo.dat"), "\"a\r\nb\"\r\n");
  EXPECT_EQ(Loaded(dir), "a\nb");
}

TEST(Instructions, StoredFilesAreRead) {
  struct Case {
    const char* what;
    QByteArray stored;
    QString text;
  };
  // A quoted item ends at its closing quote, or at the end of the file if there is none. An
  // unquoted file is taken whole, commas included, less its last line end. Carriage returns
  // directly before \n vanish with it, while a lone one stays: a\r\r\nb\rc loads as a\nb\rc.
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
  // The helper also expects an ok status, so a missing file is no error.
  EXPECT_EQ(Loaded(dir), "");
  EXPECT_FALSE(QFile::exists(dir.filePath("napo.dat")));
}

TEST(Instructions, SavingReplacesALongerTextAndLeavesNoOtherFile) {
  TempDataDir dir;
  ASSERT_TRUE(SaveInstructions(dir.folder(), u"A much longer first text\nwith two lines").ok());
  // The leftover is longer than the nine bytes the next save stores, so any of it surviving would
  // show in napo.dat.
  dir.write("napo.dat.new", QByteArray(100, 'x'));  // left behind by an interrupted save
  ASSERT_TRUE(SaveInstructions(dir.folder(), u"short").ok());
  EXPECT_EQ(dir.read("napo.dat"), "\"short\"\r\n");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"napo.dat"});
}

// A longer copy left by an interrupted save is never written over while it cannot be removed:
// its tail would stay behind the new text.
TEST(Instructions, CopyLeftBehindThatCannotBeRemovedStopsTheSave) {
  TempDataDir dir;
  ASSERT_TRUE(SaveInstructions(dir.folder(), u"stored").ok());
  dir.write("napo.dat.new", QByteArray(100, 'x'));

  FileStatus saved;
  {
    // Only removals fail, and only inside this block; the save after it runs with working calls.
    testing_support::FailingCallsOf removalsFail(records::os::Call::Remove, EIO);
    saved = SaveInstructions(dir.folder(), u"new");
  }
  // The message names napo.dat, the file the user knows, although it was the copy that could not
  // be removed.
  EXPECT_EQ(saved.message(), QStringLiteral("Při práci se souborem „napo.dat“ nastala chyba: chyba "
                                            "vstupu/výstupu (kód 5)."));
  EXPECT_EQ(dir.read("napo.dat"), "\"stored\"\r\n");

  // The leftover is still there at this point, so this shows that a later save recovers without
  // help.
  ASSERT_TRUE(SaveInstructions(dir.folder(), u"new").ok());
  EXPECT_EQ(dir.read("napo.dat"), "\"new\"\r\n");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"napo.dat"});
}

TEST(Instructions, FailedSaveKeepsTheStoredText) {
  // Root writes past permission bits, so without this the closed folder below would stop nothing.
  testing_support::PermissionBitsEnforced enforced;
  if (!enforced.active()) {
    GTEST_SKIP() << "root could not give up writing past permission bits: " << enforced.why();
  }
  TempDataDir dir;
  ASSERT_TRUE(SaveInstructions(dir.folder(), u"stored").ok());
  // Mode 0555 still lets the folder be read but takes no new file. The bits of napo.dat itself are
  // unchanged, which is why the message blames the folder.
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);

  const FileStatus saved = SaveInstructions(dir.folder(), u"new text");
  EXPECT_EQ(saved.problem(), FileStatus::Problem::NoPermission);
  EXPECT_EQ(saved.message(), QStringLiteral("Soubor „napo.dat“ nelze zapsat: do složky „%1“ nelze "
                                            "zapisovat, přístup odepřen (kód 13).")
                                 .arg(dir.path()));
  // Loaded while the folder is still closed, so the old text is seen just as the failed save left
  // it.
  EXPECT_EQ(Loaded(dir), "stored");

  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
  EXPECT_TRUE(SaveInstructions(dir.folder(), u"new text").ok());
  EXPECT_EQ(Loaded(dir), "new text");
}

}  // namespace
