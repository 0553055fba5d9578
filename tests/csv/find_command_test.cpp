// SPDX-License-Identifier: GPL-3.0-or-later
// tamvero-csv find, run as a command: the rows it prints, its exit codes, and that it writes no
// file of the folder it searches.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>

#include "records/record_types.h"
#include "records/section_names_file.h"
#include "tests/support/record_texts.h"
#include "tests/support/temp_data_dir.h"

namespace {

using testing_support::GridPage;
using testing_support::ListRecord;

// Starts the command as a separate process on a small folder of catalogues and compares its
// output, error text and exit code, which this type carries from Find to the tests. The fixture
// fills the folder and remembers its contents before each test. It compares them again afterwards,
// so every search here also checks that the files were left unchanged.
struct Outcome {
  int code = -1;
  QByteArray out;
  QString errors;
};

// Puts "find" in front of the arguments and waits up to 30 seconds. The working folder matters
// when the arguments name no folder, since the command then searches the one it was started in.
Outcome Find(const QStringList& arguments, const QString& workingFolder = QDir::currentPath()) {
  QProcess process;
  process.setWorkingDirectory(workingFolder);
  process.start(QStringLiteral(TAMVERO_CSV), QStringList{QStringLiteral("find")} + arguments);
  EXPECT_TRUE(process.waitForFinished(30000));
  return {process.exitCode(), process.readAllStandardOutput(),
          QString::fromUtf8(process.readAllStandardError())};
}

const QByteArray kHeader = "\"Katalog\",\"Strana\",\"Řádek\",\"Sloupec\",\"Text\"\r\n";

class FindCommand : public testing::Test {
 protected:
  void SetUp() override {
    records::SectionNamesFile names(dir_.folder());
    // Names section 2, so matches in Kniho2.dat are printed under "Poezie" in the catalogue
    // column.
    ASSERT_TRUE(names.writeName(2, u"Poezie").ok());
    names.close();
    dir_.write("Kniho2.dat",
               GridPage<records::BookPage>({{1, {"1", "", "", "Čapek Karel", "Krakatit"}}}) +
                   GridPage<records::BookPage>({{4, {"2", "", "1936", "Josef Capek"}}}));
    dir_.write("Audio.dat", ListRecord<records::AudioRecord>({{0, "Karel Gott"}}));
    records::NotesPage note;
    note.setField(0, QStringLiteral("Koupit:\r\nknihy od Čapka"));
    dir_.write("zapis.dat", note.bytes());
    // Taken last, after the names file is closed and every catalogue is written; an earlier copy
    // would make TearDown fail on the fixture's own files.
    before_ = dir_.snapshot();
  }
  void TearDown() override { EXPECT_EQ(dir_.snapshot(), before_); }

  testing_support::TempDataDir dir_;
  std::map<QString, QByteArray> before_;
};

TEST_F(FindCommand, PrintsEveryBoxThatHoldsTheTextAsHledejVsudeFindsIt) {
  // A letter typed with its diacritic matches only that letter, while case is ignored: "čapk"
  // finds "Čapka". It misses "Čapek", where an e stands between p and k.
  const Outcome run = Find({QStringLiteral("čapk"), dir_.path()});
  EXPECT_EQ(run.code, 0) << run.errors.toStdString();
  EXPECT_EQ(run.out,
            kHeader + "\"Poznámky\",\"1\",\"\",\"Poznámky\",\"Koupit:\r\nknihy od Čapka\"\r\n");

  // Without diacritics it finds them with and without; the same rows on one thread as on all.
  const QByteArray rows = kHeader +
                          "\"Poezie\",\"1\",\"1\",\"Autor\",\"Čapek Karel\"\r\n"
                          "\"Poezie\",\"2\",\"4\",\"Autor\",\"Josef Capek\"\r\n";
  EXPECT_EQ(Find({QStringLiteral("capek"), dir_.path()}).out, rows);
  EXPECT_EQ(
      Find({QStringLiteral("--threads"), QStringLiteral("1"), QStringLiteral("CAPEK"), dir_.path()})
          .out,
      rows);
  // The folder it is started in, when none is named.
  EXPECT_EQ(Find({QStringLiteral("capek")}, dir_.path()).out, rows);
}

TEST_F(FindCommand, ExitCodeSaysWhetherAnythingWasFoundOrWhatWentWrong) {
  // Code 0 means something was found, 1 that nothing was, and 2 that the arguments or the folder
  // were wrong.
  struct Case {
    QStringList arguments;
    int code;
    const char* message;  // in what the command says on its error output
  };
  const Case cases[] = {
      {{"Neruda", dir_.path()}, 1, ""},
      {{"1936", dir_.path()}, 0, ""},
      {{"capek", dir_.filePath("chybí")}, 2, "neexistuje"},
      {{"", dir_.path()}, 2, "prázdný"},
      {{"--threads", "0", "capek", dir_.path()}, 2, "--threads"},
      {{"--threads"}, 2, "--threads"},
      {{}, 2, "Použití"},
      {{"a", "b", "c"}, 2, "Použití"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const Outcome run = Find(c.arguments);
    EXPECT_EQ(run.code, c.code);
    EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.message))) << run.errors.toStdString();
    // After an error no rows may appear, but the header may already have been printed.
    if (c.code == 2) {
      EXPECT_TRUE(run.out.isEmpty() || run.out == kHeader);
    }
  }
}

TEST_F(FindCommand, FileThatCannotBeReadIsNamedAndTheOthersSearched) {
  // A folder with a catalogue's name can't be read as a file, whatever rights the user has, and
  // gives code 21.
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("CD.dat")));
  // Taken again because the test has just added to the folder; TearDown then compares with what
  // the command was given.
  before_ = dir_.snapshot();
  const Outcome run = Find({QStringLiteral("gott"), dir_.path()});
  // A file that couldn't be read outweighs a match: the row is printed, but the code is 2 and not
  // 0.
  EXPECT_EQ(run.code, 2);
  // "Karel Gott" has 10 characters and the 12 blanks fill its field up to 22; they are printed as
  // stored.
  EXPECT_EQ(run.out, kHeader + "\"Audiokazety\",\"1\",\"\",\"Autor\",\"Karel Gott" +
                         QByteArray(12, ' ') + "\"\r\n");
  EXPECT_TRUE(run.errors.contains(
      QStringLiteral("tamvero-csv: Soubor „CD.dat“ nelze přečíst: je to složka (kód 21).\n")))
      << run.errors.toStdString();
}

}  // namespace
