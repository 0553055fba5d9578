// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogues as CSV tables and back: what a table holds, round trips, and the tables that
// are refused without a byte written.
#include "tools/csv/catalogue_csv.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QProcess>

#include "records/file_calls.h"
#include "records/record_types.h"
#include "tests/support/call_faults.h"
#include "tests/support/file_limits.h"
#include "tests/support/record_texts.h"
#include "tests/support/temp_data_dir.h"
#include "tools/csv/spreadsheet_safe.h"

namespace {

using testing_support::TempDataDir;

// Runs catalogues through export to tables and import back, comparing whole files byte for byte. A
// test writes records or tables into a temporary folder, calls ExportCatalogues or
// ImportCatalogues, and then looks at the outcome, its report and the files left behind. Import
// goes to a folder of its own, because a catalogue that is already there makes it refuse. Failures
// of the system are produced by a filter placed over the record layer's file calls, which stays in
// force as long as the object that set it.
QByteArray Utf8(const char* text) {
  return QByteArray(text);
}

using testing_support::GridPage;
using testing_support::ListRecord;

// Gives each test three folders under one temporary folder: catalogues in data(), tables in
// tables() and the result of an import in fresh(). The fixture creates none of them beforehand, so
// a test can tell from the absence of fresh() that a refused import wrote nothing.
class CatalogueCsv : public ::testing::Test {
 protected:
  QString data() const { return dir_.filePath("data"); }
  QString tables() const { return dir_.filePath("csv"); }
  QString fresh() const { return dir_.filePath("fresh"); }
  // Makes the folder on first use, so a test that doesn't call this starts with no data folder.
  void writeData(const QString& name, const QByteArray& bytes) {
    QDir().mkpath(data());
    dir_.write("data/" + name, bytes);
  }
  // Writing a name a second time replaces the table, which the loops over bad tables rely on.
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
  // Each GridPage is one page of the file. The number is the row, counted from 1, and the texts
  // fill its columns from the left, so these three calls make pages 1, 2 and 3.
  const QByteArray book =
      GridPage<BookPage>({{1, {"1", "A1", " 1999", "Čapek, Karel", "Válka s \"mloky\""}},
                          {3, {"3", "", "", "Němcová", "Babička"}}}) +
      GridPage<BookPage>({}) + GridPage<BookPage>({{1, {"", "", "", "", "poslední"}}});
  writeData("kniho1.dat", book);

  const csv::Outcome exported = csv::ExportCatalogues(data(), tables());
  ASSERT_TRUE(exported.ok) << exported.report.join('\n').toStdString();
  EXPECT_EQ(exported.report, QStringList{"kniho1.dat → kniho1.csv: stránek: 3"});
  // The table starts with a byte order mark, every cell is quoted, a quote inside a cell is
  // doubled and rows end with CR LF. The blank in front of " 1999" is kept, since the import has
  // to give the same bytes again.
  EXPECT_EQ(dir_.read("csv/kniho1.csv"),
            Utf8("\xEF\xBB\xBF\"Stránka\",\"Řádek\",\"Pořadové číslo\",\"Umístění\",\"Rok vydání\","
                 "\"Autor\",\"Název knihy\"\r\n"
                 "\"1\",\"1\",\"1\",\"A1\",\" 1999\",\"Čapek, Karel\",\"Válka s \"\"mloky\"\"\"\r\n"
                 "\"1\",\"2\",\"\",\"\",\"\",\"\",\"\"\r\n"
                 "\"1\",\"3\",\"3\",\"\",\"\",\"Němcová\",\"Babička\"\r\n"
                 "\"2\",\"1\",\"\",\"\",\"\",\"\",\"\"\r\n"
                 "\"3\",\"1\",\"\",\"\",\"\",\"\",\"poslední\"\r\n"));
  EXPECT_FALSE(QFileInfo::exists(dir_.filePath("data/Video.dat"))) << "export creates no file";

  ASSERT_TRUE(csv::ImportCatalogues(tables(), fresh()).ok);
  // Rows 4 to 10 of page 1 are not in the table, yet the bytes match: import fills rows that are
  // absent with blanks.
  EXPECT_EQ(dir_.read("fresh/kniho1.dat"), book);
  EXPECT_EQ(QDir(fresh()).entryList(QDir::Files), QStringList{"kniho1.dat"});
}

TEST_F(CatalogueCsv, EveryKindOfRecordSurvivesExportImportAndReexport) {
  // Fields are numbered from 0: the author is 0, the title 1, side A takes 2 to 11 and side B 12
  // to 21. Text in field 21 therefore checks the last column of the table.
  writeData("Audio.dat", ListRecord<records::AudioRecord>({{0, "Kryl"}, {21, "poslední na B"}}));
  writeData("CD.dat", ListRecord<records::CdRecord>({{1, "live"}}) + QByteArray(764, '\0'));
  writeData("Disk.dat", QByteArray(1060, ' '));
  writeData("Pujc.dat",
            ListRecord<records::LoanRecord>({{0, "Městská knihovna"}, {2, "1.2.2027"}}));
  writeData("zapis.dat", ListRecord<records::NotesPage>({{0, "první\r\n  druhý, \"třetí\"\r\n"}}));
  writeData("Video.dat", QByteArray());
  // The upper-case name is still recognised, and import writes the file as Kniho2.dat. A book page
  // has 720 bytes, so the 360 added here are half a page, which becomes a second whole one.
  writeData("KNIHO2.DAT", GridPage<records::BookPage>({{1, {"7"}}}) + QByteArray(360, 'x'));

  ASSERT_TRUE(csv::ExportCatalogues(data(), tables()).ok);
  EXPECT_TRUE(
      dir_.read("csv/Audio.csv")
          .startsWith(Utf8("\xEF\xBB\xBF\"Záznam\",\"Autor\",\"Název\",\"Strana A, skladba 1\",")));
  EXPECT_TRUE(dir_.read("csv/Audio.csv").contains(Utf8("\"Strana B, skladba 10\"\r\n")));
  EXPECT_TRUE(dir_.read("csv/Pujc.csv").contains(Utf8("\"Termín vrácení\",\"Vypůjčený titul 1\"")));
  EXPECT_EQ(dir_.read("csv/Video.csv").count("\r\n"), 1) << "an empty file: its header alone";

  ASSERT_TRUE(csv::ImportCatalogues(tables(), fresh()).ok);
  // CD.dat and Kniho2.dat are left out of this comparison because their bytes do change on the
  // way; they are checked on their own below.
  for (const char* name : {"Audio.dat", "Disk.dat", "Pujc.dat", "zapis.dat", "Video.dat"})
    EXPECT_EQ(dir_.read(QStringLiteral("fresh/") + name), dir_.read(QStringLiteral("data/") + name))
        << name;
  // The zero bytes of a never-written record come back as blanks, as the program writes it.
  EXPECT_EQ(dir_.read("fresh/CD.dat"),
            ListRecord<records::CdRecord>({{1, "live"}}) + records::CdRecord().bytes());
  // Half a record at the end counts as one, its missing bytes read as zero.
  EXPECT_EQ(dir_.read("fresh/Kniho2.dat").size(), 2 * 720);

  const QString again = dir_.filePath("again");
  // Exporting the imported files again must give equal tables, even for the two catalogues whose
  // bytes changed. This shows that the change lost nothing a table can hold.
  ASSERT_TRUE(csv::ExportCatalogues(fresh(), again).ok);
  for (const QString& table : QDir(tables()).entryList(QDir::Files))
    EXPECT_EQ(dir_.read("again/" + table), dir_.read("csv/" + table)) << table.toStdString();
}

TEST_F(CatalogueCsv, BadTablesAreRefusedNamingTheLineAndNothingIsWritten) {
  const QByteArray header =
      Utf8("Stránka,Řádek,Pořadové číslo,Umístění,Rok vydání,Autor,Název knihy\r\n");
  const struct {
    // One case has a zero byte inside a cell, so its length of 13 is given explicitly; built from
    // the literal alone, the array would end at that zero.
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
      {header + "1,1,,,,,\"a\r\nb\"\r\n1,2,x\r\n", "řádek 4: řádek má 3 pole, má jich mít 7"},
      {header + "1\r\n", "řádek 2: řádek má 1 pole, má jich mít 7"},
      {header + "1,1,,,,,,\r\n", "řádek 2: řádek má víc než 7 polí"},
      // Lines ended by CR alone, as old Macintosh programs write them.
      {QByteArray(header).replace("\r\n", "\r") + "1,1,,,,,ok\r\r1,2,x\r",
       "řádek 4: řádek má 3 pole"},
      {header + "1,1,,,,," + QByteArray(100, 'x') + "\r\n",
       "řádek 2: buňka je delší, než pojme kterékoli pole katalogu (30 znaků)"},
      {"Stránka\tŘádek\tPořadové číslo\tUmístění\tRok vydání\tAutor\tNázev knihy\r\n",
       "řádek 1: záhlaví má být „Stránka,Řádek,Pořadové číslo,Umístění,Rok vydání,Autor,Název "
       "knihy“ (v záhlaví není čárka ani středník, které oddělují sloupce)"},
      {"Stránka;Řádek;Autor\r\n", "řádek 1: záhlaví má být „Stránka,Řádek,Pořadové číslo,"},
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
    // The message has to begin with kniho1.csv, although Video.csv is bad as well: the first table
    // in order is the one reported.
    EXPECT_TRUE(message.startsWith("kniho1.csv, " + QString::fromUtf8(c.says)))
        << message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(fresh())) << "nothing written, not even the folder";
  }
}

TEST_F(CatalogueCsv, PagesMissingFromATableAreWrittenBlank) {
  // This table has line feeds alone at its line ends, and its rows jump from page 1, row 2 to page
  // 3, row 10.
  writeTable("kniho1.csv",
             Utf8("Stránka,Řádek,Pořadové číslo,Umístění,Rok vydání,Autor,Název knihy\n"
                  "1,2,,,,Hašek,\n3,10,,,,,Švejk\n"));
  ASSERT_TRUE(csv::ImportCatalogues(tables(), fresh()).ok);
  using records::BookPage;
  // Pages are found by their position in the file, so page 2 has to be written blank. Without it
  // the row of page 3 would be read as part of page 2.
  EXPECT_EQ(dir_.read("fresh/kniho1.dat"),
            GridPage<BookPage>({{2, {"", "", "", "Hašek"}}}) + BookPage().bytes() +
                GridPage<BookPage>({{10, {"", "", "", "", "Švejk"}}}));
}

TEST_F(CatalogueCsv, ImportNeverReplacesACatalogue) {
  writeData("Video.dat", Utf8("original"));
  // The table is a correct header without rows, so the existing Video.dat is the one thing that
  // can stop the import. The last heading contains a comma and must therefore be quoted.
  writeTable("Video.csv", Utf8("Stránka,Řádek,Číslo kazety,Číslo záznamu,Rok,Název nahrávky,"
                               "\"Žánr, poznámky\"\r\n"));
  const csv::Outcome outcome = csv::ImportCatalogues(tables(), data());
  EXPECT_FALSE(outcome.ok);
  EXPECT_TRUE(outcome.report.join(' ').contains("Video.dat“ už existuje"));
  EXPECT_EQ(dir_.read("data/Video.dat"), "original");
}

TEST_F(CatalogueCsv, CommandExportsImportsAndSaysWhyItRefuses) {
  writeData("Disk.dat", ListRecord<records::DiskPage>({{1, "Hry"}}));
  // Runs the command to its end and returns its exit code. The error output is stored only when
  // the caller passes a place for it.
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
  // The same import again is refused with code 1, because the first one has already put Disk.dat
  // in the folder.
  EXPECT_EQ(run({"import", tables(), fresh()}, &errors), 1);
  EXPECT_TRUE(errors.contains("už existuje")) << errors.toStdString();
  // A missing argument is wrong use, not a failed job, so the code is 2 and the usage text is
  // printed.
  EXPECT_EQ(run({"export", data()}, &errors), 2);
  EXPECT_TRUE(errors.startsWith("Použití: tamvero-csv")) << errors.toStdString();
}

// A cell that a spreadsheet would run as a formula gets one apostrophe, which import drops again.
TEST_F(CatalogueCsv, FormulaCellsGetAnApostropheAndComeBackAsTheyWere) {
  // The first text is what the catalogue holds, the second what the table shows. Apostrophes
  // already in front are looked past: "'=A1" becomes "''=A1", so that dropping one gives the
  // original again, while "'abc" has no formula sign behind its apostrophe and stays as it is both
  // ways.
  const struct {
    const char* text;
    const char* cell;
  } cases[] = {
      {"=HYPERLINK(\"x\")", "'=HYPERLINK(\"x\")"},
      {"=SUMA(1;2)", "'=SUMA(1;2)"},
      {"+420", "'+420"},
      {"-5", "'-5"},
      {"@A1", "'@A1"},
      {"\tx", "'\tx"},
      {"\rx", "'\rx"},
      {"'=A1", "''=A1"},
      {"''+1", "'''+1"},
      {"'abc", "'abc"},
      {"'", "'"},
      {"a=b", "a=b"},
      {"0001", "0001"},
      {"", ""},
  };
  // Collects one CD record per case, so that the same texts also pass through real files and not
  // just through the two cell functions.
  QByteArray cds;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(csv::ExportedCell(c.text), c.cell);
    EXPECT_EQ(csv::ImportedCell(c.cell), c.text);
    cds += ListRecord<records::CdRecord>({{0, c.text}});
  }
  writeData("CD.dat", cds);
  ASSERT_TRUE(csv::ExportCatalogues(data(), tables()).ok);
  // Records are numbered from 1 in the first column, so the third case, "+420", is the row that
  // starts with "3".
  EXPECT_TRUE(dir_.read("csv/CD.csv").contains("\r\n\"3\",\"'+420\",\"\","));
  ASSERT_TRUE(csv::ImportCatalogues(tables(), fresh()).ok);
  EXPECT_EQ(dir_.read("fresh/CD.dat"), cds);
}

// As a spreadsheet in Czech saves a table: semicolons, cells quoted only where they must be,
// with or without a byte order mark.
TEST_F(CatalogueCsv, SemicolonTablesAndTheByteOrderMarkAreRead) {
  QByteArray header = "Záznam;Autor;Název";
  // Adds ten songs for each of two sides to the three headings above, which makes 23 columns.
  for (const char* side : {"A", "B"})
    for (int t = 1; t <= 10; ++t)
      header += QStringLiteral(";Strana %1, skladba %2").arg(side).arg(t).toUtf8();
  // The text up to "Veličenstvo kat" makes 4 cells and the 19 semicolons add as many empty ones:
  // 23, as the header has. The semicolon in the title is inside quotes and doesn't divide it.
  const QByteArray row = "1;Kryl;\"Bratříčku; zavírej\";Veličenstvo kat" + QByteArray(19, ';');
  const QByteArray expected = ListRecord<records::AudioRecord>(
      {{0, "Kryl"}, {1, "Bratříčku; zavírej"}, {2, "Veličenstvo kat"}});
  for (const QByteArray& start : {QByteArray("\xEF\xBB\xBF"), QByteArray()}) {
    SCOPED_TRACE(start.isEmpty() ? "without" : "with a byte order mark");
    // The catalogue of the previous round has to go first, or this import would be refused because
    // the file exists.
    QDir(fresh()).removeRecursively();
    writeTable("Audio.csv", start + header + "\n" + row + "\n");
    const csv::Outcome outcome = csv::ImportCatalogues(tables(), fresh());
    ASSERT_TRUE(outcome.ok) << outcome.report.join('\n').toStdString();
    EXPECT_EQ(dir_.read("fresh/Audio.dat"), expected);
  }
}

// A row of a hundred megabytes is refused as soon as it has one cell too many, or its cell is
// longer than any field; the memory this takes is measured by bench/csv_refused_memory.sh.
TEST_F(CatalogueCsv, HugeRowsAreRefusedAtOnce) {
  const QByteArray header =
      Utf8("Stránka,Řádek,Pořadové číslo,Umístění,Rok vydání,Autor,Název knihy\r\n");
  // 100 << 20 is 104,857,600 bytes, each of them starting another cell.
  const QByteArray commas(100 << 20, ',');
  // The quote in the third case is never closed, yet the message is about the length of the cell.
  // The reader must give up at the limit, since reading on to the end would find an unclosed quote
  // instead.
  const struct {
    QByteArray table;
    const char* says;
  } cases[] = {
      {header + "1,1" + commas, "řádek 2: řádek má víc než 7 polí"},
      {commas, "řádek 1: řádek má víc než 7 polí"},
      {header + "1,1,,,,,\"" + QByteArray(100 << 20, 'x'), "řádek 2: buňka je delší"},
      {QByteArray(100 << 20, ';'), "řádek 1: řádek má víc než 7 polí"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    writeTable("kniho1.csv", c.table);
    const csv::Outcome outcome = csv::ImportCatalogues(tables(), fresh());
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.report.join('\n').startsWith("kniho1.csv, " + QString::fromUtf8(c.says)))
        << outcome.report.join('\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(fresh()));
  }
}

// Counts the writes of the record layer's calls and fails the n-th with a full disk.
class FullDiskAtWrite : public records::os::CallFilter {
 public:
  // The filter is set for the whole record layer, not for one file or thread of work, so a test
  // should hold one such object at a time.
  explicit FullDiskAtWrite(int n) : n_(n) { records::os::SetCallFilter(this); }
  // Takes the filter off at the end of the scope, so later file calls go through again and nothing
  // points to a destroyed object.
  ~FullDiskAtWrite() override { records::os::SetCallFilter(nullptr); }
  // Returns the error the call should fail with, or 0 to let it through. Other calls don't advance
  // the counter, because && stops before ++writes_. With n = 3 the first two writes pass, the
  // third gets ENOSPC and a fourth would pass again.
  int intercept(records::os::Call call, size_t&) override {
    return call == records::os::Call::Write && ++writes_ == n_ ? ENOSPC : 0;
  }

 private:
  // Counted from 1, since writes_ is raised before the two are compared.
  int n_;
  int writes_ = 0;
};

// Every catalogue of an import is written whole before any is put in place: a failure at any
// file call, the third catalogue's write among them, leaves nothing, and says why in Czech.
TEST_F(CatalogueCsv, AnImportThatFailsAnywhereLeavesNothing) {
  writeData("kniho1.dat", GridPage<records::BookPage>({{1, {"1"}}}));
  writeData("Kniho2.dat", GridPage<records::BookPage>({{2, {"2"}}}));
  writeData("Video.dat", GridPage<records::VideoPage>({{3, {"3"}}}));
  ASSERT_TRUE(csv::ExportCatalogues(data(), tables()).ok);
  {
    // Each catalogue takes one write, in the order kniho1, Kniho2, Video, so the third is
    // Video.dat. By then the other two have been written out, and they must disappear too.
    FullDiskAtWrite third(3);
    const csv::Outcome outcome = csv::ImportCatalogues(tables(), fresh());
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.report,
              QStringList({QStringLiteral("Soubor „%1“ nelze zapsat: disk je plný (kód 28).")
                               .arg(QDir::toNativeSeparators(fresh() + "/Video.dat")),
                           "Nic nebylo zapsáno."}));
    EXPECT_FALSE(QFileInfo::exists(fresh()));
  }
  QDir().mkpath(fresh());  // an empty folder chosen for the import stays empty
  // Hidden entries are listed as well, so a temporary file left by a failed import would show up
  // here.
  auto entries = [&] {
    return QDir(fresh()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  };
  testing_support::CallSweep sweep(testing_support::WriteFaults()[4]);  // EIO
  // The import runs once per round with a fault placed by the sweep, and both results are allowed:
  // a refusal that leaves the folder empty, or a success with all three catalogues complete.
  // Anything in between fails the test.
  while (sweep.next()) {
    csv::Outcome outcome;
    sweep.strike([&] { outcome = csv::ImportCatalogues(tables(), fresh()); });
    if (!outcome.ok) {
      EXPECT_TRUE(outcome.report.join(' ').contains("(kód 5)"))
          << outcome.report.join(' ').toStdString();
      EXPECT_EQ(entries(), QStringList{});
      continue;
    }
    // Whole: every catalogue, as it was (a failure once all were in place changed nothing).
    EXPECT_EQ(entries(), QStringList({"kniho1.dat", "Kniho2.dat", "Video.dat"}));
    for (const char* name : {"kniho1.dat", "Kniho2.dat", "Video.dat"})
      EXPECT_EQ(dir_.read(QStringLiteral("fresh/") + name),
                dir_.read(QStringLiteral("data/") + name));
    // Empties the folder for the next round, where leftover catalogues would cause a refusal for
    // another reason than the fault.
    for (const QString& name : entries()) QFile::remove(QDir(fresh()).filePath(name));
  }
}

// What the system refused is told in the words of every other file message, with its code.
TEST_F(CatalogueCsv, RefusedFolderOrWorkbookIsToldWithTheSystemsReason) {
  writeData("kniho1.dat", GridPage<records::BookPage>({{1, {"1"}}}));
  csv::Outcome exported;
  {
    // The block ends the fault right after the export; the outcome is declared outside it so that
    // it can be compared afterwards.
    testing_support::FailingCallsOf readOnly(records::os::Call::MakeFolder, EROFS);
    exported = csv::ExportCatalogues(data(), tables());
  }
  EXPECT_EQ(
      exported.report,
      QStringList{QStringLiteral("Složku „%1“ nelze vytvořit: disk je jen pro čtení (kód 30).")
                      .arg(tables())});

  testing_support::PermissionBitsEnforced enforced;
  if (!enforced.active()) GTEST_SKIP() << "root keeps reading past permission bits";
  const QString workbook = dir_.filePath("katalog.xlsx");
  // The workbook has to be made while it can still be read. Taking away all its permission bits
  // then makes opening it fail with code 13, access denied.
  ASSERT_TRUE(csv::ExportCatalogues(data(), workbook, csv::Format::Workbook).ok);
  ASSERT_EQ(::chmod(QFile::encodeName(workbook).constData(), 0), 0);
  EXPECT_EQ(
      csv::ImportCatalogues(workbook, fresh()).report,
      QStringList{
          QStringLiteral("Soubor „%1“ nelze přečíst: přístup odepřen (kód 13).").arg(workbook)});
}

TEST_F(CatalogueCsv, ExportThatFailsKeepsTheTablesThatWereThere) {
  writeData("kniho1.dat", GridPage<records::BookPage>({{1, {"1"}}}));
  writeData("Video.dat", GridPage<records::VideoPage>({{3, {"3"}}}));
  writeTable("kniho1.csv", "stará tabulka");
  // The second write is that of Video.csv, so the new kniho1.csv has already been written when the
  // export fails. The old table survives because new ones replace the old only after all are
  // written.
  FullDiskAtWrite second(2);
  const csv::Outcome outcome = csv::ExportCatalogues(data(), tables());
  EXPECT_FALSE(outcome.ok);
  EXPECT_TRUE(outcome.report.join(' ').contains("Video.csv“ nelze zapsat: disk je plný (kód 28)"))
      << outcome.report.join(' ').toStdString();
  // Lists hidden entries too: neither Video.csv nor a temporary copy of kniho1.csv may remain.
  EXPECT_EQ(QDir(tables()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"kniho1.csv"});
  EXPECT_EQ(dir_.read("csv/kniho1.csv"), "stará tabulka");
}

// A link in the folder of the import, even one that leads nowhere, is a file there: the import
// does not write through it out of the folder.
TEST_F(CatalogueCsv, ImportDoesNotWriteThroughALink) {
  writeTable("Video.csv", Utf8("Stránka,Řádek,Číslo kazety,Číslo záznamu,Rok,Název nahrávky,"
                               "\"Žánr, poznámky\"\r\n"));
  QDir().mkpath(data());
  const QString outside = dir_.filePath("outside.dat");
  // The target doesn't exist, and QFileInfo::exists follows links and would report false for this
  // one. The import must notice the link itself, or opening Video.dat for writing would create
  // outside.dat.
  ASSERT_TRUE(QFile::link(outside, dir_.filePath("data/Video.dat")));
  const csv::Outcome outcome = csv::ImportCatalogues(tables(), data());
  EXPECT_FALSE(outcome.ok);
  EXPECT_TRUE(outcome.report.join(' ').contains("Video.dat“ už existuje"));
  EXPECT_FALSE(QFileInfo::exists(outside));
}

}  // namespace
