// SPDX-License-Identifier: GPL-3.0-or-later
// One small file of each kind of source added to a folder that already holds pages: the new
// pages' bytes behind the old ones, the old ones unchanged, the report of the cut texts; and a
// failure at every file call of an add leaving every catalogue as it was.
#include <gtest/gtest.h>

#include <QFile>
#include <map>

#include "tests/intake/intake_folder.h"
#include "tests/support/call_faults.h"
#include "tools/intake/intake.h"

namespace {

using namespace intake_testing;

// One row of kSources, and so one test of EachSource. The numbers and bytes hold for an add that
// cuts texts too long and leaves the choice about duplicates at its default; another choice gives
// other pages.
struct SourceCase {
  const char* file;
  const char* format;                   // what the preview calls it
  // A catalogue missing from this map must gain nothing: the test then expects an empty tail
  // behind its old bytes.
  std::map<QString, QByteArray> added;  // by data file: the bytes behind the old ones
  int duplicates;
  // Above 0 it also says that the add leaves a report for the source, as each cut text is listed
  // there.
  int tooLong;
};

// Must agree with what FillFolder writes, as the test takes these bytes for the old content. All
// five catalogues are listed, so one that a source has no business with is checked too.
const std::map<QString, QByteArray>& Before() {
  static const std::map<QString, QByteArray> before = {{"kniho1.dat", BooksBefore()},
                                                       {"Video.dat", VideoBefore()},
                                                       {"CD.dat", CdBefore()},
                                                       {"Audio.dat", AudioBefore()},
                                                       {"Pujc.dat", LoansBefore()}};
  return before;
}

// The cut texts show the widths: a book's title ends after 30 characters ("Osudy dobrého vojáka
// Švejka za"), its author after 24 ("Poláček, Karel; Josef Ča"). In knihy.csv, books 0101 and 0104
// are the two duplicates and are missing from the page, while 0103 is the one cut.
const SourceCase kSources[] = {
    {"knihy.csv",
     "tabulka CSV (středník, UTF-8)",
     {{"kniho1.dat",
       PageBytes<BookPage>(
           {{"0102", "A1", "1933", "Čapek K., Čapek J.", "Povídání o pejskovi a kočičce"},
            {"0103", "B2", "1922", "Hašek J.", "Osudy dobrého vojáka Švejka za"},
            {"0105", "C3", "1940", "Vančura V.", "Markéta Lazarová"}})}},
     2,
     1},
    {"knihy.ods",
     "sešit .ods, list Knihy",
     {{"kniho1.dat",
       PageBytes<BookPage>(
           {{"0202", "E5", "1933", "Čapek K., Čapek J.", "Povídání o pejskovi a kočičce"},
            {"0203", "E5", "1921", "Hašek J.", "Osudy dobrého vojáka Švejka za"},
            {"0204", "F6", "", "Vančura V.", "Markéta Lazarová"},
            {"0205", "F6", "1958", "Škvorecký J.", "Zbabělci"}})}},
     2,
     1},
    {"books-1250.txt",
     "tabulka CSV (tabulátor, Windows-1250)",
     {{"kniho1.dat", PageBytes<BookPage>({{"", "P1", "1855", "Němcová B.", "Babička"},
                                          {"", "P1", "1853", "Erben K. J.", "Kytice"}})}},
     0,
     0},
    {"knihy.xlsx",
     "sešit .xlsx, list Knihy",
     {{"kniho1.dat",
       PageBytes<BookPage>({{"", "D4", "1958", "Škvorecký J.", "Zbabělci"},
                            {"", "D4", "1981", "Seifert J.", "Všecky krásy světa"},
                            {"", "", "1976", "Hrabal B.", "Příliš hlučná samota a jiné po"},
                            {"", "", "1965", "Hrabal B.", "Ostře sledované vlaky"}})}},
     1,
     1},
    {"goodreads.csv",
     "Goodreads (tabulka CSV (čárka, UTF-8))",
     {{"kniho1.dat",
       PageBytes<BookPage>({{"", "", "1981", "Čapek, Karel", "Krakatit"},
                            {"", "", "1946", "Poláček, Karel; Josef Ča", "Bylo nás pět"},
                            {"", "", "1942", "Jirotka, Zdeněk", "Saturnin"}})}},
     0,
     1},
    {"librarything.csv",
     "LibraryThing (tabulka CSV (čárka, UTF-8))",
     {{"kniho1.dat", PageBytes<BookPage>(
                         {{"", "", "1967", "Fuks, Ladislav", "Spalovač mrtvol"},
                          {"", "", "1980", "Hrabal, Bohumil", "Obsluhoval jsem anglického krá"}})}},
     0,
     1},
    {"discogs.csv",
     "Discogs (tabulka CSV (čárka, UTF-8))",
     {{"CD.dat", RecordBytes<CdRecord>({"Songy a balady", "Marta Kubišová"}) +
                     RecordBytes<CdRecord>({"Želva", "Olympic"})},
      {"Audio.dat", RecordBytes<AudioRecord>({"Karel Kryl", "Bratříčku zavírej vrát"})}},
     0,
     1},
    {"tellico-knihy.tc",
     "Tellico, knihy",
     {{"kniho1.dat",
       PageBytes<BookPage>({{"", "", "1920", "Čapek K.", "R.U.R."},
                            {"", "", "1929", "Čapek J., Čapek K.", "Povídání o pejskovi a kočičce"},
                            {"", "", "1880", "Neruda J.", "Příběhy pro děti, které napsal"}})},
      {"Pujc.dat",
       RecordBytes<LoanRecord>({"Jana Nováková", "2.11.2026", "15.12.2026", "R.U.R."})}},
     0,
     1},
    {"tellico-hudba.xml",
     "Tellico, hudba",
     {{"CD.dat",
       RecordBytes<CdRecord>({"Sluneční hodiny", "Hana Hegerová", "Levandulová", "Čerešně"})},
      {"Audio.dat", RecordBytes<AudioRecord>({"Waldemar Matuška", "Největší hity",
                                              "Slavíci z Madridu", "Jó, třešně zrály"})}},
     0,
     0},
    {"gcstar-filmy.gcs",
     "GCstar, filmy",
     {{"Video.dat", PageBytes<VideoPage>({{"", "", "1991", "Obecná škola", "Komedie"},
                                          {"", "", "1999", "Pelíšky", "Drama, Komedie"}})},
      {"Pujc.dat", RecordBytes<LoanRecord>({"Petr Dvořák", "20.11.2026", "", "Pelíšky"})}},
     1,
     0},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SourceCase; without it a failing case is printed as raw bytes instead of its file name.
void PrintTo(const SourceCase& c, std::ostream* out) {
  *out << c.file;
}

class EachSource : public ::testing::TestWithParam<SourceCase> {};

// Preview and add run one after the other on the same opened source, so reading it for the preview
// must not use it up. The preview's counts and first records are checked before anything is added.
TEST_P(EachSource, IsAddedBehindTheLastPagesAndChangesNoOldByte) {
  const SourceCase& c = GetParam();
  testing_support::TempDataDir dir;
  FillFolder(dir);
  SourceCopy source(c.file);
  QString problem;
  std::unique_ptr<intake::Source> opened = intake::OpenSource(source.path(), problem);
  ASSERT_TRUE(opened) << problem.toStdString();
  intake::Choices choices;
  // Texts are cut rather than their rows left out, as the expected pages of kSources contain the
  // shortened texts.
  choices.tooLong = intake::Choices::TooLong::Cut;
  const intake::Preview preview = intake::PreviewIntake(*opened, dir.files(), choices);
  EXPECT_EQ(preview.format, QString::fromUtf8(c.format));
  EXPECT_EQ(int(preview.duplicates.size()), c.duplicates);
  EXPECT_EQ(int(preview.tooLong.size()), c.tooLong);
  // Records count from 1. The folder starts with two pages of books, so new ones begin at 3; each
  // other catalogue has a single record, so its new ones begin at 2.
  for (const intake::Addition& addition : preview.additions)
    EXPECT_EQ(addition.firstRecord, addition.target.fileName() == u"kniho1.dat" ? 3 : 2)
        << "behind the last page of " << addition.target.fileName().toStdString();

  const intake::Outcome outcome = intake::AddIntake(*opened, dir.files(), choices, source.path());
  ASSERT_TRUE(outcome.ok) << outcome.problem.toStdString();
  for (const auto& [file, before] : Before()) {
    SCOPED_TRACE(file.toStdString());
    const QByteArray now = dir.read(file);
    // first() may not be asked for more bytes than there are. Taking the smaller size makes a file
    // that shrank fail the comparison instead of breaking the call.
    EXPECT_EQ(now.first(std::min(now.size(), before.size())), before) << "the old pages stay";
    const auto added = c.added.find(file);
    // mid() from the old size gives an empty array when nothing was added, which is what a
    // catalogue absent from the case expects.
    EXPECT_EQ(now.mid(before.size()), added == c.added.end() ? QByteArray() : added->second);
  }
  EXPECT_EQ(QFile::exists(intake::ReportPathFor(source.path())), c.tooLong > 0);
}

// A test's name may have only ASCII letters, digits and underscores, so "books-1250.txt" becomes
// "books_1250_txt". Names must also differ, so two files that differ only in punctuation would
// clash.
INSTANTIATE_TEST_SUITE_P(TestsData, EachSource, testing::ValuesIn(kSources), [](const auto& info) {
  std::string name = info.param.file;
  // The cast to uchar matters, as isalnum is undefined for a negative char, which a byte outside
  // ASCII can be.
  for (char& ch : name)
    if (!isalnum(uchar(ch))) ch = '_';
  return name;
});

TEST(IntakeReport, HoldsEveryCutTextWholeAndWhereItWent) {
  testing_support::TempDataDir dir;
  FillFolder(dir);
  SourceCopy source("knihy.csv");
  QString problem;
  std::unique_ptr<intake::Source> opened = intake::OpenSource(source.path(), problem);
  ASSERT_TRUE(opened);
  intake::Choices choices;
  choices.tooLong = intake::Choices::TooLong::Cut;
  const intake::Outcome outcome = intake::AddIntake(*opened, dir.files(), choices, source.path());
  ASSERT_TRUE(outcome.ok);
  QFile report(outcome.report);
  ASSERT_TRUE(report.open(QIODevice::ReadOnly));
  const QByteArray bytes = report.readAll();
  // The report starts with the three bytes of the UTF-8 byte order mark; the comparison of its
  // text skips them with mid(3).
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  EXPECT_EQ(
      QString::fromUtf8(bytes.mid(3)),
      QStringLiteral("\"Řádek zdroje\",\"Pole\",\"Celý text\",\"Zapsáno\",\"Katalog\","
                     "\"Strana\",\"Řádek\"\r\n"
                     "\"4\",\"Název knihy\",\"Osudy dobrého vojáka Švejka za světové "
                     "války\",\"Osudy dobrého vojáka Švejka za\",\"kniho1.dat\",\"3\",\"2\"\r\n"));
}

// An archive that only looks like one by its first bytes, and a spreadsheet without its table,
// are refused with what is wrong with them.
TEST(SourceOpening, ADamagedArchiveIsNamed) {
  testing_support::TempDataDir dir;
  // Both files begin with the signature of a ZIP entry and a text that points to their kind, but
  // only filler follows, so there is no archive to read.
  const struct {
    const char* name;
    QByteArray bytes;
    const char* says;
  } cases[] = {
      {"sbirka.tc", QByteArray("PK\x03\x04", 4) + "tellico.xml" + QByteArray(64, 'x'),
       "Archiv „%1“ je poškozený."},
      {"knihy.ods",
       QByteArray("PK\x03\x04", 4) + "mimetypeapplication/vnd.oasis.opendocument.spreadsheet" +
           QByteArray(64, 'x'),
       "Archiv „%1“ je poškozený."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir.write(c.name, c.bytes);
    const QString path = dir.filePath(c.name);
    QString problem;
    const std::unique_ptr<intake::Source> opened = intake::OpenSource(path, problem);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(problem.contains(path)) << problem.toStdString();
    // The message's %1 is filled with the whole path, not the bare file name. Only containment is
    // asked, so more text may stand around it.
    EXPECT_TRUE(problem.contains(QString::fromUtf8(c.says).arg(path))) << problem.toStdString();
  }
}

// The reverse of the choices in EachSource, on the same file: 0103 goes because its title is too
// long, while the duplicates 0101 and 0104 stay, so four of the five books are added.
TEST(IntakeChoices, RowsWithTextsTooLongLeftOutAndDuplicatesKept) {
  testing_support::TempDataDir dir;
  FillFolder(dir);
  SourceCopy source("knihy.csv");
  QString problem;
  std::unique_ptr<intake::Source> opened = intake::OpenSource(source.path(), problem);
  ASSERT_TRUE(opened);
  intake::Choices choices;
  choices.tooLong = intake::Choices::TooLong::LeaveOut;
  choices.keepDuplicates = true;
  const intake::Outcome outcome = intake::AddIntake(*opened, dir.files(), choices, source.path());
  ASSERT_TRUE(outcome.ok) << outcome.problem.toStdString();
  EXPECT_EQ(dir.read("kniho1.dat").mid(BooksBefore().size()),
            PageBytes<BookPage>(
                {{"0101", "A1", "1936", "Čapek K.", "Válka s mloky"},
                 {"0102", "A1", "1933", "Čapek K., Čapek J.", "Povídání o pejskovi a kočičce"},
                 {"0104", "B2", "1938", "Čapek K.", "Válka s Mloky"},
                 {"0105", "C3", "1940", "Vančura V.", "Markéta Lazarová"}}));
  EXPECT_FALSE(QFile::exists(intake::ReportPathFor(source.path()))) << "nothing was cut";
}

// Books and a loan, two catalogues at once, the files closed again.
intake::Outcome AddBooksAndALoan(testing_support::TempDataDir& dir, intake::Source& source,
                                 const QString& path) {
  intake::Choices choices;
  choices.tooLong = intake::Choices::TooLong::Cut;
  const intake::Outcome outcome = intake::AddIntake(source, dir.files(), choices, path);
  // Closed after a failed add as well, so that the callers can read, compare and reopen the files
  // without this folder's objects still holding them.
  dir.files().bookSection(1).CloseRecordFile();
  dir.files().loans().CloseRecordFile();
  return outcome;
}

// One add of books and a loan under a sweep's fault: a filled folder and the source opened from
// a copy of its own.
struct AddUnderFault {
  // A constructor cannot use ASSERT, which returns from its function, so each test checks `opened`
  // itself. Filling and opening happen here, outside strike(), so the sweep is aimed at the add
  // alone.
  AddUnderFault() {
    FillFolder(dir);
    QString problem;
    opened = intake::OpenSource(source.path(), problem);
  }
  // Whether the fault struck the add.
  bool strike(testing_support::CallSweep& sweep) {
    // The sweep returns only whether its fault struck; the add's own result comes out through the
    // member.
    return sweep.strike([&] { outcome = AddBooksAndALoan(dir, *opened, source.path()); });
  }
  // The order matters at the end: members are destroyed in reverse, so the opened source goes
  // before the copy it was opened from, and the folder goes last.
  testing_support::TempDataDir dir;
  SourceCopy source{"tellico-knihy.tc"};
  std::unique_ptr<intake::Source> opened;
  intake::Outcome outcome;
};

// Books and a loan, two catalogues at once: a failure at any call leaves both as they were.
class AddFault : public ::testing::TestWithParam<testing_support::Fault> {};

// Each round starts from a fresh folder and moves the fault on. An add that succeeds although
// struck has coped with the fault and the sweep goes on; one that succeeds without being struck
// means that no call is left to fail, and ends it.
TEST_P(AddFault, LeavesEveryCatalogueByteForByteAsItWas) {
  const testing_support::Fault& fault = GetParam();
  testing_support::CallSweep sweep(fault);
  while (sweep.next()) {
    AddUnderFault add;
    ASSERT_TRUE(add.opened);
    const bool struck = add.strike(sweep);
    testing_support::TempDataDir& dir = add.dir;
    const intake::Outcome& outcome = add.outcome;
    if (outcome.ok) {
      // The three books of the source fill one new page of 720 bytes, and its one loan doubles a
      // register that held one.
      EXPECT_EQ(dir.read("kniho1.dat").size(), BooksBefore().size() + 720);
      EXPECT_EQ(dir.read("Pujc.dat").size(), LoansBefore().size() * 2);
      if (!struck) break;
      continue;
    }
    // Told to the sweep so that failedWhereItMust() can judge at the end; without it the loop
    // could pass although no add ever failed.
    sweep.failed();
    // What the next opening finds: everything as it was.
    records::RecordFileOf<records::BookPage> books(dir.folder(), QStringLiteral("kniho1.dat"));
    records::RecordFileOf<records::LoanRecord> loans(dir.folder(), QStringLiteral("Pujc.dat"));
    (void)books.OpenRecordFile();
    (void)loans.OpenRecordFile();
    // Read only after both files were opened anew, so that anything an opening puts back is
    // counted.
    EXPECT_EQ(dir.read("kniho1.dat"), BooksBefore()) << outcome.problem.toStdString();
    EXPECT_EQ(dir.read("Pujc.dat"), LoansBefore()) << outcome.problem.toStdString();
    // This source has a text to cut, so an add that succeeds writes a report; a failed one may not
    // leave it.
    EXPECT_FALSE(QFile::exists(intake::ReportPathFor(add.source.path())));
  }
  EXPECT_TRUE(sweep.failedWhereItMust());
}

// A register that the add makes for its loan goes again when the add fails, or is named.
TEST_P(AddFault, LeavesNoNewEmptyFileBehindOrNamesIt) {
  const testing_support::Fault& fault = GetParam();
  testing_support::CallSweep sweep(fault);
  int named = 0;
  while (sweep.next()) {
    AddUnderFault add;
    ASSERT_TRUE(QFile::remove(add.dir.filePath("Pujc.dat")));
    ASSERT_TRUE(add.opened);
    const bool struck = add.strike(sweep);
    testing_support::TempDataDir& dir = add.dir;
    const intake::Outcome& outcome = add.outcome;
    if (outcome.ok) {
      EXPECT_EQ(dir.read("Pujc.dat").size(), LoansBefore().size());
      if (!struck) break;
      continue;
    }
    sweep.failed();
    EXPECT_EQ(dir.read("kniho1.dat"), BooksBefore()) << outcome.problem.toStdString();
    // A file left behind is accepted only if the message tells the user about it by name.
    if (QFile::exists(dir.filePath("Pujc.dat"))) {
      ++named;
      EXPECT_TRUE(outcome.problem.contains(u"Soubor „Pujc.dat“ založený pro přidávání zůstal"))
          << outcome.problem.toStdString();
    }
  }
  EXPECT_TRUE(sweep.failedWhereItMust());
  // Only a failed removal leaves it: once, at the call that removes it.
  EXPECT_LE(named, 1);
}

// The faults are picked by their place in WriteFaults(), so reordering that list changes what is
// tested here. Their names become parts of test names and must suit GoogleTest.
INSTANTIATE_TEST_SUITE_P(EveryCall, AddFault,
                         testing::Values(testing_support::WriteFaults()[0],
                                         testing_support::WriteFaults()[4],
                                         testing_support::WriteFaults()[9]),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
