// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogues as one workbook and back: every text stays as it was, a workbook as a
// spreadsheet saves it (shared strings, number cells, runs of formatted text) is read, and the
// round trip through LibreOffice, where it is installed, changes only the cell changed there.
#include <gtest/gtest.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "records/record_types.h"
#include "tests/support/record_texts.h"
#include "tests/support/temp_data_dir.h"
#include "tools/csv/catalogue_csv.h"
#include "tools/csv/workbook_reader.h"

namespace {

using csv::Format;
using testing_support::GridPage;
using testing_support::ListRecord;

// The texts a spreadsheet is known to change when it reads them from a CSV table.
QByteArray BookWithTrickyTexts() {
  return GridPage<records::BookPage>({{1, {"0001", "+420", "1e3", "1 000", "=A1"}},
                                      {2, {"007", "@x", "15. 1.", "Čapek, Karel", "=SUMA(1;2)"}},
                                      {4, {"", "", "", "", "_x000D_ a _x005F_"}}}) +
         GridPage<records::BookPage>({{1, {"1", "", "", "Němcová", "ZMĚNIT"}}});
}

class Workbook : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(dir_.filePath("data"));
    dir_.write("data/kniho1.dat", BookWithTrickyTexts());
    dir_.write("data/zapis.dat",
               ListRecord<records::NotesPage>({{0, "první\r\n  druhý, \"třetí\"\r\n\rsám\n"}}));
    dir_.write("data/Pujc.dat", ListRecord<records::LoanRecord>(
                                    {{0, "Městská knihovna"}, {1, "1.12."}, {2, "15. 1."}}));
  }
  QString data() const { return dir_.filePath("data"); }
  QString book() const { return dir_.filePath("katalog.xlsx"); }
  void expectSameData(const QString& folder) const {
    for (const char* name : {"kniho1.dat", "zapis.dat", "Pujc.dat"})
      EXPECT_EQ(dir_.read(folder + "/" + name), dir_.read(QStringLiteral("data/") + name)) << name;
  }
  testing_support::TempDataDir dir_;
};

// A file of the workbook's archive.
QByteArray EntryOf(const QString& workbook, const char* name) {
  zip_t* zip = zip_open(QFile::encodeName(workbook).constData(), ZIP_RDONLY, nullptr);
  if (zip == nullptr) return {};
  QByteArray bytes;
  zip_stat_t info;
  if (zip_stat(zip, name, 0, &info) == 0) {
    bytes.resize(qsizetype(info.size));
    zip_file_t* file = zip_fopen(zip, name, 0);
    if (file == nullptr || zip_fread(file, bytes.data(), info.size) != zip_int64_t(info.size))
      bytes.clear();
    if (file != nullptr) zip_fclose(file);
  }
  zip_discard(zip);
  return bytes;
}

// Writes a workbook of the given files, as a spreadsheet would; false when it cannot.
bool WriteWorkbook(const QString& path,
                   const std::vector<std::pair<const char*, QByteArray>>& entries) {
  zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
  if (zip == nullptr) return false;
  for (const auto& [name, text] : entries) {
    zip_source_t* source = zip_source_buffer(zip, text.constData(), zip_uint64_t(text.size()), 0);
    if (zip_file_add(zip, name, source, ZIP_FL_OVERWRITE) < 0) {
      zip_source_free(source);
      zip_discard(zip);
      return false;
    }
  }
  return zip_close(zip) == 0;
}

// The files of a workbook with one sheet "Disk" holding `sheetData`, its texts inline.
std::vector<std::pair<const char*, QByteArray>> DiskWorkbook(const QByteArray& sheetData) {
  return {
      {"xl/workbook.xml",
       R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Disk" sheetId="1" r:id="rId7"/></sheets></workbook>)"},
      {"xl/_rels/workbook.xml.rels",
       R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId7" Type="x" Target="/xl/worksheets/list.xml"/></Relationships>)"},
      {"xl/worksheets/list.xml",
       R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>Stránka</t></is></c><c r="B1" t="inlineStr"><is><t>Řádek</t></is></c><c r="C1" t="inlineStr"><is><t>Číslo</t></is></c><c r="D1" t="inlineStr"><is><t>Název</t></is></c><c r="E1" t="inlineStr"><is><t>Obsah</t></is></c></row>)" +
           sheetData + "</sheetData></worksheet>"}};
}

TEST_F(Workbook, EveryTextComesBackAsItWas) {
  const csv::Outcome exported = csv::ExportCatalogues(data(), book(), Format::Workbook);
  ASSERT_TRUE(exported.ok) << exported.report.join('\n').toStdString();
  EXPECT_EQ(exported.report, QStringList({"kniho1.dat → katalog.xlsx, list kniho1: stránek: 2",
                                          "Pujc.dat → katalog.xlsx, list Pujc: záznamů: 1",
                                          "zapis.dat → katalog.xlsx, list zapis: záznamů: 1"}));
  // Every cell a text cell, the header row frozen.
  const QByteArray sheet = EntryOf(book(), "xl/worksheets/sheet1.xml");
  EXPECT_TRUE(sheet.contains("<c r=\"E2\" s=\"2\" t=\"inlineStr\"><is><t>1e3</t>"));
  EXPECT_FALSE(sheet.contains("<v>"));
  EXPECT_TRUE(sheet.contains("state=\"frozen\""));
  EXPECT_TRUE(EntryOf(book(), "xl/styles.xml").contains("formatCode=\"@\""));

  const csv::Outcome imported = csv::ImportCatalogues(book(), dir_.filePath("back"));
  ASSERT_TRUE(imported.ok) << imported.report.join('\n').toStdString();
  EXPECT_EQ(imported.report.value(0), "katalog.xlsx, list kniho1 → kniho1.dat: stránek: 2");
  expectSameData("back");
}

// A workbook as a spreadsheet writes it: shared strings with runs of formatted text and a
// phonetic hint, a number typed into a cell, cells left out, an empty row kept for its look.
TEST_F(Workbook, ASpreadsheetsWorkbookIsRead) {
  const struct {
    const char* name;
    QByteArray text;
  } entries[] = {
      {"xl/workbook.xml",
       R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Disk" sheetId="1" r:id="rId7"/></sheets></workbook>)"},
      {"xl/_rels/workbook.xml.rels",
       R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId7" Type="x" Target="/xl/worksheets/list.xml"/></Relationships>)"},
      {"xl/sharedStrings.xml",
       R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>Stránka</t></si><si><t>Řádek</t></si><si><t>Číslo</t></si><si><t>Název</t></si><si><t>Obsah</t></si><si><r><rPr><b/></rPr><t>Hry</t></r><r><t xml:space="preserve"> a </t></r><rPh><t>x</t></rPh><r><t>věci</t></r></si></sst>)"},
      {"xl/worksheets/list.xml",
       R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c><c r="D1" t="s"><v>3</v></c><c r="E1" t="s"><v>4</v></c></row><row r="2"><c r="A2"><v>1</v></c><c r="B2"><v>3</v></c><c r="C2"><v>12</v></c><c r="E2" t="s"><v>5</v></c><c r="F2" s="3"/></row><row r="3" ht="20"/><row r="5"><c r="A5"><v>2</v></c><c r="B5"><v>1</v></c><c r="D5" t="inlineStr"><is><t>půl</t></is></c><c r="E5"><v>0.5</v></c></row></sheetData></worksheet>)"},
  };
  std::vector<std::pair<const char*, QByteArray>> files;
  for (const auto& entry : entries) files.emplace_back(entry.name, entry.text);
  ASSERT_TRUE(WriteWorkbook(book(), files));

  const csv::Outcome imported = csv::ImportCatalogues(book(), dir_.filePath("back"));
  ASSERT_TRUE(imported.ok) << imported.report.join('\n').toStdString();
  records::DiskPage first;
  testing_support::SetCell(first, 2, 0, u"12");
  testing_support::SetCell(first, 2, 2, u"Hry a věci");
  records::DiskPage second;
  testing_support::SetCell(second, 0, 1, u"půl");
  testing_support::SetCell(second, 0, 2, u"0,5");
  EXPECT_EQ(dir_.read("back/Disk.dat"), first.bytes() + second.bytes());
}

TEST_F(Workbook, ShownNumbers) {
  const struct {
    const char* value;
    const char* shown;
  } cases[] = {{"1", "1"},         {"1000", "1000"},   {"1E+3", "1000"}, {"0.5", "0,5"},
               {"-2.25", "-2,25"}, {"46037", "46037"}, {"x", "x"}};
  for (const auto& c : cases) EXPECT_EQ(csv::ShownNumber(c.value), c.shown) << c.value;
}

// LibreOffice opens the workbook (to its own format, where one cell is changed) and saves it
// as a workbook again; importing that changes only the changed cell.
TEST_F(Workbook, RoundTripThroughLibreOfficeChangesOnlyTheChangedCell) {
  const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
  // A note as the notebook writes it, its line breaks CR LF (LibreOffice drops a CR of its own).
  const QByteArray note = ListRecord<records::NotesPage>({{0, "první\r\n  druhý, \"třetí\"\r\n"}});
  dir_.write("data/zapis.dat", note);
  ASSERT_TRUE(csv::ExportCatalogues(data(), book(), Format::Workbook).ok);
  auto convert = [&](const QString& file, const char* to, const QString& outFolder) {
    QProcess office;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), dir_.filePath("home"));  // a profile of its own
    office.setProcessEnvironment(environment);
    office.start(soffice,
                 {"--headless", "--norestore", "--convert-to", to, "--outdir", outFolder, file});
    return office.waitForFinished(180000) && office.exitCode() == 0;
  };
  ASSERT_TRUE(convert(book(), "fods", dir_.filePath("lo")));
  const QString flat = dir_.filePath("lo/katalog.fods");
  QByteArray document = dir_.read("lo/katalog.fods");
  ASSERT_EQ(document.count("ZMĚNIT"), 1);
  document.replace("ZMĚNIT", "Změněno v LibreOffice");
  dir_.write("lo/katalog.fods", document);
  ASSERT_TRUE(convert(flat, "xlsx", dir_.filePath("lo/saved")));

  const csv::Outcome imported =
      csv::ImportCatalogues(dir_.filePath("lo/saved/katalog.xlsx"), dir_.filePath("back"));
  ASSERT_TRUE(imported.ok) << imported.report.join('\n').toStdString();
  QByteArray expected = BookWithTrickyTexts();
  records::BookPage second;
  second.setBytes(QByteArrayView(expected).sliced(720));
  testing_support::SetCell(second, 0, records::BookRow::Title, u"Změněno v LibreOffice");
  expected = expected.left(720) + second.bytes();
  EXPECT_EQ(dir_.read("back/kniho1.dat"), expected);
  EXPECT_EQ(dir_.read("back/Pujc.dat"), dir_.read("data/Pujc.dat"));
  EXPECT_EQ(dir_.read("back/zapis.dat"), note);
}

// Hostile sheets, some of a hundred megabytes (they compress to little), are refused as soon as
// a row has one cell too many, a cell grows longer than any field or stands outside a row.
TEST_F(Workbook, HugeSheetsAreRefusedAtOnce) {
  const QByteArray huge(100 << 20, 'x');
  const struct {
    const char* what;
    QByteArray sheetData;
    const char* says;
  } cases[] = {
      {"a cell of 100 MB", "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>" + huge,
       "katalog.xlsx, list Disk, řádek 2: "},
      {"an attribute of 100 MB", "<row r=\"2\" x=\"" + huge, "katalog.xlsx, list Disk, řádek 1: "},
      {"a cell beyond the columns",
       R"(<row r="2"><c r="A2"><v>1</v></c><c r="F2"><v>7</v></c></row>)",
       "katalog.xlsx, list Disk, řádek 2: řádek má víc než 5 polí"},
      {"a cell outside a row", R"(<c r="A2"><v>1</v></c>)",
       "katalog.xlsx, list Disk, řádek 1: buňka stojí mimo řádek"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteWorkbook(book(), DiskWorkbook(c.sheetData)));
    const csv::Outcome outcome = csv::ImportCatalogues(book(), dir_.filePath("back"));
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.report.join(' ').startsWith(c.says))
        << outcome.report.join(' ').toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir_.filePath("back")));
  }
}

// A file that is no zip, or no file at all, is refused with what it is, before any sheet is read.
TEST_F(Workbook, WhatIsNoWorkbookIsNamed) {
  const struct {
    const char* what;
    QByteArray bytes;  // none: the file is not there
    const char* says;
  } cases[] = {
      {"text", "Název;Autor\nBabička;Němcová\n", "není sešit .xlsx (nebo je poškozený)"},
      {"a zip cut short", QByteArray("PK\x03\x04", 4) + QByteArray(40, 'x'),
       "není sešit .xlsx (nebo je poškozený)"},
      {"no file", {}, "nelze přečíst"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(book());
    if (!c.bytes.isNull()) dir_.write("katalog.xlsx", c.bytes);
    const csv::WorkbookReader reader(book());
    EXPECT_TRUE(reader.problem().contains(book())) << reader.problem().toStdString();
    EXPECT_TRUE(reader.problem().contains(QString::fromUtf8(c.says)))
        << reader.problem().toStdString();
  }
}

}  // namespace
