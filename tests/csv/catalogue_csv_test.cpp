// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogues as CSV tables and back: what a table holds, round trips, and the tables that
// are refused without a byte written.
#include "tools/csv/catalogue_csv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>

#include "records/record_types.h"
#include "tests/support/record_texts.h"
#include "tests/support/temp_data_dir.h"

namespace {

using testing_support::TempDataDir;

QByteArray Utf8(const char* text) {
  return QByteArray(text);
}

using testing_support::GridPage;
using testing_support::ListRecord;

class CatalogueCsv : public ::testing::Test {
 protected:
  QString data() const { return dir_.filePath("data"); }
  QString tables() const { return dir_.filePath("csv"); }
  QString fresh() const { return dir_.filePath("fresh"); }
  void writeData(const QString& name, const QByteArray& bytes) {
    QDir().mkpath(data());
    dir_.write("data/" + name, bytes);
  }
  void writeTable(const QString& name, const QByteArray& text) {
    QDir().mkpath(tables());
    dir_.write("csv/" + name, text);
  }
  TempDataDir dir_;
};

TEST_F(CatalogueCsv, BookSectionTableRowsAndRoundTrip) {
  // Row 2 is empty between filled rows and stays; rows after the last filled one go; the
  // empty page 2 keeps one row for its number.
  using records::BookPage;
  const QByteArray book =
      GridPage<BookPage>({{1, {"1", "A1", " 1999", "Čapek, Karel", "Válka s \"mloky\""}},
                          {3, {"3", "", "", "Němcová", "Babička"}}}) +
      GridPage<BookPage>({}) + GridPage<BookPage>({{1, {"", "", "", "", "poslední"}}});
  writeData("kniho1.dat", book);

  const csv::Outcome exported = csv::ExportCatalogues(data(), tables());
  ASSERT_TRUE(exported.ok) << exported.report.join('\n').toStdString();
  EXPECT_EQ(exported.report, QStringList{"kniho1.dat → kniho1.csv: stránek: 3"});
  EXPECT_EQ(dir_.read("csv/kniho1.csv"),
            Utf8("\"Stránka\",\"Řádek\",\"Pořadové číslo\",\"Umístění\",\"Rok vydání\","
                 "\"Autor\",\"Název knihy\"\r\n"
                 "\"1\",\"1\",\"1\",\"A1\",\" 1999\",\"Čapek, Karel\",\"Válka s \"\"mloky\"\"\"\r\n"
                 "\"1\",\"2\",\"\",\"\",\"\",\"\",\"\"\r\n"
                 "\"1\",\"3\",\"3\",\"\",\"\",\"Němcová\",\"Babička\"\r\n"
                 "\"2\",\"1\",\"\",\"\",\"\",\"\",\"\"\r\n"
                 "\"3\",\"1\",\"\",\"\",\"\",\"\",\"poslední\"\r\n"));
  EXPECT_FALSE(QFileInfo::exists(dir_.filePath("data/Video.dat"))) << "export creates no file";

  ASSERT_TRUE(csv::ImportCatalogues(tables(), fresh()).ok);
  EXPECT_EQ(dir_.read("fresh/kniho1.dat"), book);
  EXPECT_EQ(QDir(fresh()).entryList(QDir::Files), QStringList{"kniho1.dat"});
}

TEST_F(CatalogueCsv, EveryKindOfRecordSurvivesExportImportAndReexport) {
  writeData("Audio.dat", ListRecord<records::AudioRecord>({{0, "Kryl"}, {21, "poslední na B"}}));
  writeData("CD.dat", ListRecord<records::CdRecord>({{1, "live"}}) + QByteArray(764, '\0'));
  writeData("Disk.dat", QByteArray(1060, ' '));
  writeData("Pujc.dat",
            ListRecord<records::LoanRecord>({{0, "Městská knihovna"}, {2, "1.2.2027"}}));
  writeData("zapis.dat", ListRecord<records::NotesPage>({{0, "první\r\n  druhý, \"třetí\"\r\n"}}));
  writeData("Video.dat", QByteArray());
  writeData("KNIHO2.DAT", GridPage<records::BookPage>({{1, {"7"}}}) + QByteArray(360, 'x'));

  ASSERT_TRUE(csv::ExportCatalogues(data(), tables()).ok);
  EXPECT_TRUE(dir_.read("csv/Audio.csv")
                  .startsWith(Utf8("\"Záznam\",\"Autor\",\"Název\",\"Strana A, skladba 1\",")));
  EXPECT_TRUE(dir_.read("csv/Audio.csv").contains(Utf8("\"Strana B, skladba 10\"\r\n")));
  EXPECT_TRUE(dir_.read("csv/Pujc.csv").contains(Utf8("\"Termín vrácení\",\"Vypůjčený titul 1\"")));
  EXPECT_EQ(dir_.read("csv/Video.csv").count("\r\n"), 1) << "an empty file: its header alone";

  ASSERT_TRUE(csv::ImportCatalogues(tables(), fresh()).ok);
  for (const char* name : {"Audio.dat", "Disk.dat", "Pujc.dat", "zapis.dat", "Video.dat"})
    EXPECT_EQ(dir_.read(QStringLiteral("fresh/") + name), dir_.read(QStringLiteral("data/") + name))
        << name;
  // The zero bytes of a never-written record come back as blanks, as the program writes it.
  EXPECT_EQ(dir_.read("fresh/CD.dat"),
            ListRecord<records::CdRecord>({{1, "live"}}) + records::CdRecord().bytes());
  // Half a record at the end counts as one, its missing bytes read as zero.
  EXPECT_EQ(dir_.read("fresh/Kniho2.dat").size(), 2 * 720);

  const QString again = dir_.filePath("again");
  ASSERT_TRUE(csv::ExportCatalogues(fresh(), again).ok);
  for (const QString& table : QDir(tables()).entryList(QDir::Files))
    EXPECT_EQ(dir_.read("again/" + table), dir_.read("csv/" + table)) << table.toStdString();
}

TEST_F(CatalogueCsv, BadTablesAreRefusedNamingTheLineAndNothingIsWritten) {
  const QByteArray header =
      Utf8("Stránka,Řádek,Pořadové číslo,Umístění,Rok vydání,Autor,Název knihy\r\n");
  const struct {
    QByteArray table;
    const char* says;
  } cases[] = {
      {header + "1,1,1,A,1999,Autor\r\n", "řádek 2: řádek má 6 polí, má jich mít 7"},
      {header + "1,1,,,,\"Jméno autora, které je delší\",\r\n",
       "řádek 2: ve sloupci „Autor“ text má 28 znaků, pole jich pojme 24"},
      {header + "1,1,,,,,ok\r\n1,2,,,,,Жук\r\n", "řádek 3: ve sloupci „Název knihy“ znak „Ж“"},
      {header + "1,1,,,,,\xF0\x9F\x98\x80\r\n", "řádek 2: ve sloupci „Název knihy“ znak „😀“"},
      {header + "1,1,,,,,\xFF\r\n", "řádek 2: text není v kódování UTF-8"},
      {header + QByteArray("1,1,,,,,a\0b\r\n", 13),
       "řádek 2: ve sloupci „Název knihy“ je znak U+0000"},
      {"Strana,Řádek\r\n", "řádek 1: záhlaví má být"},
      {header + "1,11,,,,,\r\n", "řádek 2: „11“ není číslo řádku od 1 do 10"},
      {header + "0,1,,,,,\r\n", "řádek 2: „0“ není číslo stránky"},
      {header + " 1,1,,,,,\r\n", "řádek 2: „ 1“ není číslo stránky"},
      {header + "2,1,,,,,\r\n1,5,,,,,\r\n", "řádek 3: řádky mají jít po sobě"},
      {header + "1,1,,,,,\"a\r\nb\"\r\n1,2,x\r\n", "řádek 4: řádek má 3 polí"},
      {header + "1,1,,,,,\"open\r\n", "řádek 2: uvozovky pole nejsou uzavřeny"},
      {header + "1,1,,,,,a\"b\r\n", "řádek 2: uvozovky nejsou na svém místě"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table.toStdString());
    writeTable("Video.csv", Utf8("Záznam\r\n"));  // would be refused too, but comes later
    writeTable("kniho1.csv", c.table);
    const csv::Outcome outcome = csv::ImportCatalogues(tables(), fresh());
    EXPECT_FALSE(outcome.ok);
    const QString message = outcome.report.join('\n');
    EXPECT_TRUE(message.startsWith("kniho1.csv, " + QString::fromUtf8(c.says)))
        << message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(fresh())) << "nothing written, not even the folder";
  }
}

TEST_F(CatalogueCsv, PagesMissingFromATableAreWrittenBlank) {
  writeTable("kniho1.csv",
             Utf8("Stránka,Řádek,Pořadové číslo,Umístění,Rok vydání,Autor,Název knihy\n"
                  "1,2,,,,Hašek,\n3,10,,,,,Švejk\n"));
  ASSERT_TRUE(csv::ImportCatalogues(tables(), fresh()).ok);
  using records::BookPage;
  EXPECT_EQ(dir_.read("fresh/kniho1.dat"),
            GridPage<BookPage>({{2, {"", "", "", "Hašek"}}}) + BookPage().bytes() +
                GridPage<BookPage>({{10, {"", "", "", "", "Švejk"}}}));
}

TEST_F(CatalogueCsv, ImportNeverReplacesACatalogue) {
  writeData("Video.dat", Utf8("original"));
  writeTable("Video.csv", Utf8("Stránka,Řádek,Číslo kazety,Číslo záznamu,Rok,Název nahrávky,"
                               "\"Žánr, poznámky\"\r\n"));
  const csv::Outcome outcome = csv::ImportCatalogues(tables(), data());
  EXPECT_FALSE(outcome.ok);
  EXPECT_TRUE(outcome.report.join(' ').contains("Video.dat“ už existuje"));
  EXPECT_EQ(dir_.read("data/Video.dat"), "original");
}

TEST_F(CatalogueCsv, CommandExportsImportsAndSaysWhyItRefuses) {
  writeData("Disk.dat", ListRecord<records::DiskPage>({{1, "Hry"}}));
  auto run = [](const QStringList& arguments, QString* errors = nullptr) {
    QProcess process;
    process.start(QStringLiteral(TAMVERO_CSV), arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    if (errors != nullptr) *errors = QString::fromUtf8(process.readAllStandardError());
    return process.exitCode();
  };
  EXPECT_EQ(run({"export", data(), tables()}), 0);
  EXPECT_EQ(run({"import", tables(), fresh()}), 0);
  EXPECT_EQ(dir_.read("fresh/Disk.dat"), dir_.read("data/Disk.dat"));
  QString errors;
  EXPECT_EQ(run({"import", tables(), fresh()}, &errors), 1);
  EXPECT_TRUE(errors.contains("už existuje")) << errors.toStdString();
  EXPECT_EQ(run({"export", data()}, &errors), 2);
  EXPECT_TRUE(errors.startsWith("Použití: tamvero-csv")) << errors.toStdString();
}

}  // namespace
