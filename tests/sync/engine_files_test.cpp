// SPDX-License-Identifier: GPL-3.0-or-later
// A sync engine's own files and its conflict copies are never taken for a catalogue: no screen
// opens one, Hledej všude and tamvero-csv find do not search one, the inventory neither prints
// one nor names one as unreadable, and tamvero-csv neither exports nor imports one.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "records/catalogue_search.h"
#include "records/catalogues.h"
#include "records/record_types.h"
#include "records/sync_engine_files.h"
#include "tests/support/record_texts.h"
#include "tests/support/search_hits.h"
#include "tools/csv/catalogue_csv.h"

namespace {

// What each engine keeps beside the catalogue: a name, and whether it is a folder. Each file
// holds a book page with "Čapek" and a few bytes more, as a damaged catalogue would.
struct EngineEntry {
  const char* name;
  bool folder = false;
};
const EngineEntry kEngineEntries[] = {
    {".stfolder", true},
    {".stignore"},
    {".stversions", true},
    {".syncthing.kniho1.dat.tmp"},
    {"~syncthing~Video.dat.tmp"},
    {"kniho1.sync-conflict-20270103-101500-ABCDEF7.dat"},
    {".sync_5e2a1b9c0d3f.db"},
    {".kniho1.dat.~1a2b3c"},
    {"Video (conflicted copy 2027-01-03 101500).dat"},
    {".dropbox"},
    {".dropbox.cache", true},
    {"CD (Eva's conflicted copy 2027-01-03).dat"},
    {"Pujc-DESKTOP-7H3K2QF.dat"},
};

QByteArray CapekPage() {
  return testing_support::PageBytes<records::BookPage>({{"1", "", "", "Čapek Karel", ""}}) + "xyz";
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// Puts every engine entry into `folder`; a folder gets a data file of its own inside.
void PutEngineEntries(const QString& folder) {
  for (const EngineEntry& entry : kEngineEntries) {
    const QString path = QDir(folder).filePath(QString::fromUtf8(entry.name));
    if (entry.folder) {
      ASSERT_TRUE(QDir().mkpath(path));
      Write(QDir(path).filePath("kniho1.dat"), CapekPage());
    } else {
      Write(path, CapekPage());
    }
  }
}

struct Finished {
  int exitCode = -1;
  QString out;
};

Finished RunProgram(const char* program, const QStringList& arguments) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(QString::fromUtf8(program), arguments);
  Finished run;
  if (!process.waitForFinished(60000)) return run;
  run.exitCode = process.exitCode();
  run.out = QString::fromUtf8(process.readAll());
  return run;
}

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(EngineFiles, EveryNameIsTheEnginesByTheOneRule) {
  for (const EngineEntry& entry : kEngineEntries)
    EXPECT_TRUE(records::IsSyncEngineEntry(QString::fromUtf8(entry.name))) << entry.name;
}

// One folder that holds nothing but the engines' entries, one with a real book section beside
// them: every reader sees the real catalogue alone.
TEST(EngineFiles, IgnoredByEveryReader) {
  for (const bool withCatalogue : {false, true}) {
    SCOPED_TRACE(withCatalogue ? "beside kniho1.dat" : "alone");
    QTemporaryDir data;
    QTemporaryDir work;
    QTemporaryDir state;
    qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
    PutEngineEntries(data.path());
    const QByteArray section =
        testing_support::PageBytes<records::BookPage>({{"1", "", "", "Hrabal", ""}});
    if (withCatalogue) Write(QDir(data.path()).filePath("kniho1.dat"), section);
    const QStringList before = Entries(data.path());
    records::CatalogueFiles files{records::DataFolder(data.path())};

    // The screens' record files.
    const std::vector<records::CatalogueInfo> catalogues =
        records::AllCatalogues(files, records::ReadSectionNames(files.folder()));
    for (records::RecordFile* file : std::initializer_list<records::RecordFile*>{
             &files.bookSection(1), &files.video(), &files.cds(), &files.loans()}) {
      ASSERT_TRUE(file->openForReading().ok());
      EXPECT_EQ(file->RecordCount(), withCatalogue && file == &files.bookSection(1) ? 1 : 0)
          << file->fileName().toStdString();
      file->CloseRecordFile();
    }
    // Hledej všude.
    for (const char* text : {"Čapek", "Hrabal"}) {
      records::CatalogueSearch search(catalogues, QString::fromUtf8(text));
      records::SearchSummary summary;
      const std::vector<records::SearchHit> hits = testing_support::AllHits(search, &summary);
      EXPECT_EQ(hits.size(), withCatalogue && text[0] == 'H' ? 1u : 0u) << text;
      EXPECT_TRUE(summary.unreadable.empty());
    }
    // tamvero-csv find, export and import.
    const Finished find = RunProgram(TAMVERO_CSV, {"find", "Čapek", data.path()});
    EXPECT_EQ(find.exitCode, 1) << find.out.toStdString();
    const QString tables = QDir(work.path()).filePath("tabulky");
    const csv::Outcome exported = csv::ExportCatalogues(data.path(), tables);
    EXPECT_EQ(exported.ok, withCatalogue) << exported.report.join('\n').toStdString();
    EXPECT_EQ(Entries(tables), withCatalogue ? QStringList{"kniho1.csv"} : QStringList{});
    if (withCatalogue) {
      // The engine's names among the tables of an import.
      for (const EngineEntry& entry : kEngineEntries) {
        QString name = QString::fromUtf8(entry.name);
        name.replace(".dat", ".csv");
        if (!entry.folder)
          QFile::copy(QDir(tables).filePath("kniho1.csv"), QDir(tables).filePath(name));
      }
      ASSERT_TRUE(QFile::remove(QDir(tables).filePath("kniho1.csv")));
      const QString copy = QDir(work.path()).filePath("kopie");
      const csv::Outcome imported = csv::ImportCatalogues(tables, copy);
      EXPECT_FALSE(imported.ok) << imported.report.join('\n').toStdString();
      EXPECT_TRUE(Entries(copy).isEmpty());
    }
    // The inventory, as a PDF from the command line.
    const QString pdf = QDir(work.path()).filePath("inventar.pdf");
    const Finished printed = RunProgram(TAMVERO_PROGRAM, {"--tisk", pdf, data.path()});
    EXPECT_EQ(printed.exitCode, 0) << printed.out.toStdString();
    const Finished text = RunProgram("pdftotext", {pdf, "-"});
    EXPECT_FALSE(text.out.contains("Čapek"));
    EXPECT_EQ(text.out.contains("Hrabal"), withCatalogue);
    // Nothing was created or changed.
    EXPECT_EQ(Entries(data.path()), before);
    qunsetenv("XDG_STATE_HOME");
  }
}

}  // namespace
