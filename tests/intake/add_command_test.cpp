// SPDX-License-Identifier: GPL-3.0-or-later
// tamvero-csv add from the command line: what it refuses (and then writes nothing), its exit
// codes, the rows of a dry run and the characters it replaces on the user's word.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "tests/intake/intake_folder.h"

namespace {

using namespace intake_testing;

// Runs the real tamvero-csv program as a child process and judges it from outside: by its exit
// code, its two output streams and the bytes it leaves in the data folder. Each test fills a fresh
// folder with known pages, puts a source in a folder of its own, calls Add and compares. A refusal
// has to leave the folder's snapshot as it was, and a successful add has to put its new pages
// behind the old bytes.
struct CommandRun {
  int code = -1;
  QString out;
  QString err;
};

// Puts "add" before the given arguments and waits up to 60 seconds. A program that does not start
// or finish in that time fails the calling test here, though the test still goes on with whatever
// was read. Both streams are decoded as UTF-8, which the Czech texts compared later need.
CommandRun Add(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral(TAMVERO_CSV), QStringList{QStringLiteral("add")} + arguments);
  EXPECT_TRUE(process.waitForFinished(60000));
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

// The file is closed when the function returns, so its bytes are on hand before the program is
// started. A failed ASSERT leaves just this helper, not the test that called it.
void WriteText(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// The cases keep two exit codes apart: 1 where the source, its columns or its texts cannot be
// taken, 2 where the command line itself is wrong, such as an unknown catalogue, a missing folder
// or a --map without "=".
TEST(AddCommand, RefusesWhatItCannotTakeWithTheReasonAndWritesNothing) {
  testing_support::TempDataDir dir;
  FillFolder(dir);
  SourceCopy source("knihy.csv");
  const QString unknown = source.folder() + QStringLiteral("/vlastni.csv");
  WriteText(unknown, "Autor,Barva obálky\nČapek K.,modrá\n");
  struct Case {
    QStringList arguments;
    int code;
    const char* said;  // on the standard error
  };
  const Case cases[] = {
      {{source.path(), dir.path()}, 1, "Nic se nepřidalo: 1 text se nevejde do svého pole"},
      {{unknown, dir.path()}, 1, "Nevím, kam patří sloupce „Barva obálky“"},
      {{unknown, dir.path(), "--map", "Barva=Autor"}, 1, "Zdroj nemá sloupec „Barva“"},
      {{unknown, dir.path(), "--map", "Barva obálky=barva"}, 1, "Pole „barva“ žádný katalog nemá"},
      {{source.folder() + "/chybi.csv", dir.path()}, 1, "chybi.csv"},
      {{source.path(), dir.path(), "--to", "kniho9"}, 2, "Katalog „kniho9“ neznám"},
      {{source.path()}, 2, "Použití: tamvero-csv add"},
      {{source.path(), dir.path(), "--map"}, 2, "Použití: tamvero-csv add"},
      {{source.path(), dir.path(), "--map", "Autor"}, 2, "SLOUPEC=POLE"},
      {{source.path(), dir.path(), "--vsechno"}, 2, "Použití: tamvero-csv add"},
  };
  // Taken once for the whole table, so each refusal is held against the untouched folder.
  const auto before = dir.snapshot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(u' ').toStdString());
    const CommandRun run = Add(c.arguments);
    EXPECT_EQ(run.code, c.code);
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.said))) << run.err.toStdString();
    EXPECT_EQ(dir.snapshot(), before);
  }
  // Without --cut a text that is too long is refused, so no report of cut texts may appear beside
  // the source either.
  EXPECT_FALSE(QFile::exists(source.folder() + QStringLiteral("/knihy-zkracene.csv")));
}

// The rows go to standard output and the remarks to standard error, so the rows can be piped on by
// themselves.
TEST(AddCommand, ADryRunPrintsEveryNewRowWithItsPageAndWritesNothing) {
  testing_support::TempDataDir dir;
  FillFolder(dir);
  SourceCopy source("gcstar-filmy.gcs");
  const auto before = dir.snapshot();
  const CommandRun run = Add({source.path(), dir.path(), QStringLiteral("--dry-run")});
  EXPECT_EQ(run.code, 0) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(
      QStringLiteral("Řádek 11: Obecná škola už je na řádku 4 zdroje, vynechává se\n")))
      << "what it says stays off the rows: " << run.err.toStdString();
  EXPECT_TRUE(
      run.err.contains(QStringLiteral("Nepřevezmou se sloupce „id“, „rating“, „director“.")))
      << run.err.toStdString();
  // The folder already holds one page of Video and one loan, so the new ones are numbered 2.
  // Obecná škola appears once, as its repeat on row 11 is dropped. The film that is lent adds a
  // row for Pujc too, whose 7 written fields and 19 empty ones make 26.
  EXPECT_EQ(
      run.out,
      QStringLiteral("\"Video\",\"2\",\"1\",\"\",\"\",\"1991\",\"Obecná škola\",\"Komedie\"\r\n"
                     "\"Video\",\"2\",\"2\",\"\",\"\",\"1999\",\"Pelíšky\",\"Drama, Komedie\"\r\n"
                     "\"Pujc\",\"2\",\"\",\"Petr Dvořák\",\"20.11.2026\",\"\",\"Pelíšky\"") +
          QStringLiteral(",\"\"").repeated(19) + QStringLiteral("\r\n"));
  EXPECT_EQ(dir.snapshot(), before);
}

TEST(AddCommand, ReplacesCharactersTheCodePageCannotHoldOnlyOnTheUsersWord) {
  testing_support::TempDataDir dir;
  FillFolder(dir);
  SourceCopy source("knihy.csv");
  const QString table = source.folder() + QStringLiteral("/cizi.csv");
  // Split by tabs despite the .csv name. Windows-1250 has Š but neither ā nor the snowman.
  WriteText(table, "Author\tTitle\nKālidāsa\tŠakuntala ☃\n");
  CommandRun run = Add({table, dir.path()});
  EXPECT_EQ(run.code, 1);
  EXPECT_TRUE(run.err.contains(QStringLiteral("Windows-1250 neumí"))) << run.err.toStdString();
  EXPECT_EQ(dir.read("kniho1.dat"), BooksBefore());

  run = Add({table, dir.path(), QStringLiteral("--replace")});
  EXPECT_EQ(run.code, 0) << run.err.toStdString();
  EXPECT_TRUE(
      run.out.contains(QStringLiteral("„Kālidāsa“ má znaky, které Windows-1250 neumí, "
                                      "nahrazeno: „Kalidasa“")))
      << run.out.toStdString();
  // What follows the old bytes is the new page: ā falls back to its base letter a, the snowman,
  // which has none, becomes "?", and Š stays.
  EXPECT_EQ(dir.read("kniho1.dat").mid(BooksBefore().size()),
            PageBytes<BookPage>({{"", "", "", "Kalidasa", "Šakuntala ?"}}));
  EXPECT_TRUE(run.out.contains(QStringLiteral("cizi.csv → kniho1.dat: 1 stránka")))
      << run.out.toStdString();
}

TEST(AddCommand, CutsOnTheUsersWordAndNamesTheReport) {
  testing_support::TempDataDir dir;
  FillFolder(dir);
  SourceCopy source("knihy.csv");
  const CommandRun run = Add({source.path(), dir.path(), QStringLiteral("--cut"),
                              QStringLiteral("--to"), QStringLiteral("kniho1")});
  EXPECT_EQ(run.code, 0) << run.err.toStdString();
  // The cut text is 30 characters long, the field's full width. The folder holds two pages of
  // books, so the new one is page 3.
  EXPECT_TRUE(
      run.out.contains(QStringLiteral("zkráceno na „Osudy dobrého vojáka Švejka za“ "
                                      "(kniho1.dat, strana 3, řádek 2)")))
      << run.out.toStdString();
  EXPECT_TRUE(run.out.contains(QStringLiteral("Zkrácené texty celé: ") + source.folder() +
                               QStringLiteral("/knihy-zkracene.csv")));
}

TEST(AddCommand, LeavesTheRowsWithTextsTooLongOutOnTheUsersWord) {
  testing_support::TempDataDir dir;
  FillFolder(dir);
  SourceCopy source("knihy.csv");
  const CommandRun run = Add({source.path(), dir.path(), QStringLiteral("--leave-out")});
  EXPECT_EQ(run.code, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.contains(QStringLiteral(
      "Řádek 4, Název knihy: „Osudy dobrého vojáka Švejka za světové války“ je delší než pole, "
      "řádek se vynechává")))
      << run.out.toStdString();
  // The other new rows still go in and close up, leaving no gap where the long title would have
  // stood.
  EXPECT_EQ(dir.read("kniho1.dat").mid(BooksBefore().size()),
            PageBytes<BookPage>(
                {{"0102", "A1", "1933", "Čapek K., Čapek J.", "Povídání o pejskovi a kočičce"},
                 {"0105", "C3", "1940", "Vančura V.", "Markéta Lazarová"}}));
  EXPECT_FALSE(QFile::exists(source.folder() + QStringLiteral("/knihy-zkracene.csv")));
  // Taken after the add above, which did change the folder, so that the refusal below is compared
  // with the right state.
  const auto before = dir.snapshot();
  const CommandRun both =
      Add({source.path(), dir.path(), QStringLiteral("--cut"), QStringLiteral("--leave-out")});
  EXPECT_EQ(both.code, 2);
  EXPECT_TRUE(both.err.contains(QStringLiteral("[--cut | --leave-out]"))) << both.err.toStdString();
  EXPECT_EQ(dir.snapshot(), before);
}

}  // namespace
