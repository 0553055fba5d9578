// SPDX-License-Identifier: GPL-3.0-or-later
// The search over every catalogue at once, on a small folder with the text in several of them.
#include "records/catalogue_search.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>
#include <optional>

#include "records/file_calls.h"
#include "records/hit_text.h"
#include "records/record_types.h"
#include "records/section_names_file.h"
#include "tests/support/call_faults.h"
#include "tests/support/halved_reads.h"
#include "tests/support/record_texts.h"
#include "tests/support/search_hits.h"
#include "tests/support/temp_data_dir.h"

namespace {

using records::CatalogueSearch;
using records::SearchHit;
using testing_support::GridPage;
using testing_support::ListRecord;

// A hit as "catalogue page/row column"; the row is left out where the box has none.
std::string Describe(const std::vector<records::CatalogueInfo>& catalogues, const SearchHit& hit) {
  // A hit carries indexes instead of names: hit.catalogue picks from the list the search was built
  // on, and hit.field picks from that catalogue's fields. Both are used unchecked, so the list has
  // to be the one the hit came from.
  const records::CatalogueInfo& catalogue = catalogues[size_t(hit.catalogue)];
  const records::FieldInfo& field = catalogue.fields[size_t(hit.field)];
  QString row = QStringLiteral("%1 %2").arg(catalogue.name).arg(hit.page);
  // Rows count from 1, so a row of 0 marks a box outside any row. The author on row 3 of page 2
  // reads "Beletrie 2/3 Autor", while the author of an audio record reads "Audiokazety 1 Autor".
  if (field.row > 0) row += QStringLiteral("/%1").arg(field.row);
  return (row + u' ' + field.column).toStdString();
}

// Gives each test a fresh folder with seven catalogue files and compares the folder afterwards
// with before_. Kniho3.dat to Kniho5.dat and CD.dat are left out, so each search here also meets
// missing files unless a test adds them.
class CatalogueSearchTest : public testing::Test {
 protected:
  void SetUp() override {
    records::SectionNamesFile names(dir_.folder());
    // These two names become the catalogue names in the expected rows, "Beletrie" for section 1
    // and "Poezie" for section 2.
    ASSERT_TRUE(names.writeName(1, u"Beletrie").ok());
    ASSERT_TRUE(names.writeName(2, u"Poezie").ok());
    names.close();

    using records::BookPage;
    // Two pages: the first fills rows 1 and 2, the second fills row 3, so that page number and row
    // number differ in "Beletrie 2/3".
    dir_.write("kniho1.dat",
               GridPage<BookPage>({{1, {"1", "A-1", "1936", "Čapek Karel", "Válka s mloky"}},
                                   {2, {"12", "B-3", "1950", "Novák", "Zeměpis"}}}) +
                   GridPage<BookPage>({{3, {"7", "C", "1836", "Karel Hynek Mácha", "Máj"}}}));
    dir_.write("Kniho2.dat", GridPage<BookPage>({{1, {"1", "", "", "ČAPEK", "Krakatit"}},
                                                 {2, {"2", "", "", "Capek Josef", "Povídky"}}}));
    // The number box and the box "Film 7" both end in a 7, which lets the search for "7 " tell a
    // box shown with its filling blanks from one shown without them.
    dir_.write("Video.dat",
               GridPage<records::VideoPage>({{1, {"7", "1", "1999", "Film 7", "komedie"}}}));
    // The numbers are field indexes. Field 0 has no row and is described as "Audiokazety 1 Autor";
    // field 13 lies in a row and is described as "Audiokazety 1/2 Strana B".
    dir_.write("Audio.dat", ListRecord<records::AudioRecord>(
                                {{0, "Karel Gott"}, {1, "Zlatý slavík"}, {13, "Čapek a hudba"}}));
    // A name field holding a zero byte, which ends what its box shows.
    QByteArray disk = GridPage<records::DiskPage>({{2, {"3", "Hry", "Tetris a Karel"}}});
    // A row takes 106 bytes, so this offset lies in the third row, which GridPage left blank. The
    // length 6 is given because the zero byte would otherwise end the literal after "ab";
    // replacing six bytes by six keeps the record length.
    disk.replace(2 * 106 + 4, 6, QByteArray("ab\0xyz", 6));
    dir_.write("Disk.dat", disk);
    records::NotesPage note;
    // The hundred dots put "Karel" far behind the start of the note, so the text shown for that
    // hit has to be cut at the front.
    note.setField(0, QStringLiteral("Nákup:\r\nmléko, chleba\r\n") + QString(100, u'.') +
                         QStringLiteral(" Karel přijde v pátek"));
    dir_.write("zapis.dat", note.bytes());
    dir_.write("Pujc.dat",
               ListRecord<records::LoanRecord>(
                   {{0, "Městská knihovna"}, {1, "1.3.2024"}, {7, "Bílá nemoc - Čapek"}}));
    // Taken once the files are complete. A test that changes the folder itself must take it again,
    // or TearDown reports the test's own change.
    before_ = dir_.snapshot();
  }

  // Nothing is written, created or removed by any search.
  void TearDown() override { EXPECT_EQ(dir_.snapshot(), before_); }

  // Runs one search to its end and gives its hits as text in the order they arrived. The
  // catalogues and section names are read anew on each call, so a test may change files between
  // calls. Pages in shown stand in for those in the files; summary may stay null when a test has
  // no use for it.
  std::vector<std::string> Search(const QString& text, std::vector<records::ShownPage> shown = {},
                                  records::SearchSummary* summary = nullptr) {
    CatalogueSearch search(
        records::AllCatalogues(dir_.files(), records::ReadSectionNames(dir_.folder())), text,
        std::move(shown));
    std::vector<std::string> rows;
    // The hits are described with the search's own catalogues, the list their indexes refer to.
    for (const SearchHit& hit : testing_support::AllHits(search, summary))
      rows.push_back(Describe(search.catalogues(), hit));
    return rows;
  }

  testing_support::TempDataDir dir_;
  std::map<QString, QByteArray> before_;
};

// Covers which text counts as a match and the order of the rows: by catalogue, then page, then
// place on the page.
TEST_F(CatalogueSearchTest, FindsEveryBoxThatShowsTheText) {
  struct Case {
    std::string text;
    std::vector<std::string> rows;
  };
  // Letter case is ignored, and a plain letter in the search also finds the accented one: "capek"
  // finds "Čapek", "ČAPEK" and "Capek". An accented letter asks for the accent, so "Čapek" gives
  // the same rows without "Poezie 1/2", where "Capek Josef" stands. The text of 2201 letters is
  // one longer than a notes record, the longest of the records at 2200 bytes.
  const Case cases[] = {
      {"capek",
       {"Beletrie 1/1 Autor", "Poezie 1/1 Autor", "Poezie 1/2 Autor", "Audiokazety 1/2 Strana B",
        "Půjčovna 1/5 Vypůjčený titul"}},
      {"Čapek",
       {"Beletrie 1/1 Autor", "Poezie 1/1 Autor", "Audiokazety 1/2 Strana B",
        "Půjčovna 1/5 Vypůjčený titul"}},
      {"KAREL",
       {"Beletrie 1/1 Autor", "Beletrie 2/3 Autor", "Audiokazety 1 Autor", "Diskety 1/2 Obsah",
        "Poznámky 1 Poznámky"}},
      {"1936", {"Beletrie 1/1 Rok vydání"}},
      {"knihovna", {"Půjčovna 1 Název půjčovny"}},
      // A box shown with the blanks that fill it holds them; one shown without them does not.
      {"7 ", {"Beletrie 2/3 Pořadové číslo", "Videokazety 1/1 Číslo kazety"}},
      {"mloky ", {}},
      // Across two boxes ("12  " then "B-3"), behind a zero byte, or longer than every box.
      {"2  b", {}},
      {"xyz", {}},
      {std::string(2201, 'a'), {}},
      {"", {}},
      {"😀", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Search(QString::fromStdString(c.text)), c.rows);
  }
}

TEST_F(CatalogueSearchTest, RowShowsTheBoxTextWithTheFoundPartMarked) {
  CatalogueSearch search(
      records::AllCatalogues(dir_.files(), records::ReadSectionNames(dir_.folder())), u"karel");
  const std::vector<SearchHit> hits = testing_support::AllHits(search);
  // Has to stop the test on failure, since hits[0] and hits[4] are read below. The five follow the
  // order of the "KAREL" case above, so the last one is the notes page.
  ASSERT_EQ(hits.size(), 5u);
  // A hit holds a position but no text. HitTexts needs the catalogues to find the box, the shown
  // pages that replace file pages, and the length found to set the mark.
  const records::HitTexts texts(search.catalogues(), search.shownPages(), search.foundLength());
  const records::HitText first = texts.text(hits[0]);
  EXPECT_EQ(first.text, QStringLiteral("Čapek Karel"));
  // The search was for "karel"; the row shows the box's own spelling, and the mark covers "Karel"
  // in it.
  EXPECT_EQ(first.text.mid(first.markStart, first.markLength), QStringLiteral("Karel"));
  // A notes page shows the part around the hit, without its line breaks.
  const records::HitText note = texts.text(hits[4]);
  EXPECT_TRUE(note.text.startsWith(u'…'));
  EXPECT_FALSE(note.text.contains(u'\n'));
  EXPECT_LE(note.text.size(), 102);
  EXPECT_EQ(note.text.mid(note.markStart, note.markLength), QStringLiteral("Karel"));

  // The text is read when it is shown: a box changed since shows what it holds now, its mark
  // kept within it.
  dir_.write("kniho1.dat", GridPage<records::BookPage>({{1, {"1", "", "", "Čapek K."}}}));
  // This test has just rewritten a file, so the state that TearDown compares with is taken again.
  before_ = dir_.snapshot();
  const records::HitText changed = texts.text(hits[0]);
  EXPECT_EQ(changed.text, QStringLiteral("Čapek K."));
  // The hit still starts at 6, behind "Čapek ". Five letters were found, but the box now has 8
  // characters, so the mark is cut to 8 - 6 = 2 and covers "K.".
  EXPECT_EQ(changed.markStart, 6);
  EXPECT_EQ(changed.markLength, 2);
}

// A shown page replaces the page of the same number in its catalogue, and one behind the end of
// the file is searched as well.
TEST_F(CatalogueSearchTest, ChangedPageOnAScreenIsSearchedAsShown) {
  records::BookPage changed;
  // Rows and columns count from 0 here, so cell 2, 3 is what the hit calls row 3, "Autor".
  testing_support::SetCell(changed, 2, 3, u"Jan Neruda");
  records::BookPage added;
  testing_support::SetCell(added, 0, 4, u"Povídky malostranské, Neruda");
  // Each entry is catalogue index, page number and page bytes. The file has two pages: the first
  // entry stands in for page 2, the second adds a page 3 that is not in the file.
  const std::vector<records::ShownPage> shown{{0, 2, changed.bytes()}, {0, 3, added.bytes()}};
  EXPECT_EQ(Search(QStringLiteral("neruda"), shown),
            (std::vector<std::string>{"Beletrie 2/3 Autor", "Beletrie 3/1 Název knihy"}));
  // "Karel Hynek Mácha" is still on page 2 of the file. No hit means that the file's copy of a
  // shown page is not searched besides the shown one.
  EXPECT_EQ(Search(QStringLiteral("hynek"), shown), std::vector<std::string>{});
}

TEST_F(CatalogueSearchTest, FileThatCannotBeReadIsNamedAndTheRestSearched) {
  // A folder in the file's place exists but cannot be read as a file; reading it gives EISDIR.
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("CD.dat")));
  before_ = dir_.snapshot();
  // A pipe in a file's place holds nothing and does not keep the search waiting for a writer.
  const QString disk = dir_.filePath("Disk.dat");
  // Kept so that the file can be put back: before_ was taken while Disk.dat was still an ordinary
  // file.
  const QByteArray diskBytes = dir_.read("Disk.dat");
  ASSERT_TRUE(QFile::remove(disk));
  ASSERT_EQ(mkfifo(QFile::encodeName(disk).constData(), 0644), 0);
  records::SearchSummary summary;
  const std::vector<std::string> rows = Search(QStringLiteral("knihovna"), {}, &summary);
  // The pipe goes and the file returns before the results are checked, so a failed check leaves
  // TearDown the folder it expects.
  QFile::remove(disk);
  dir_.write("Disk.dat", diskBytes);

  EXPECT_EQ(rows, std::vector<std::string>{"Půjčovna 1 Název půjčovny"});
  // Only the folder is reported. Kniho3.dat to Kniho5.dat do not exist and count as empty
  // catalogues, and the pipe is no error either.
  ASSERT_EQ(summary.unreadable.size(), 1u);
  EXPECT_EQ(summary.unreadable[0].fileName(), QStringLiteral("CD.dat"));
  EXPECT_EQ(summary.unreadable[0].osError(), EISDIR);
  EXPECT_FALSE(summary.cancelled);
}

TEST_F(CatalogueSearchTest, RowsBeyondTheLimitAreOnlyCounted) {
  CatalogueSearch search(
      records::AllCatalogues(dir_.files(), records::ReadSectionNames(dir_.folder())), u"capek");
  // Set before the search starts. The limit cuts the rows delivered, not the counting.
  search.setRowLimit(2);
  records::SearchSummary summary;
  std::vector<std::string> rows;
  for (const SearchHit& hit : testing_support::AllHits(search, &summary))
    rows.push_back(Describe(search.catalogues(), hit));
  EXPECT_EQ(rows, (std::vector<std::string>{"Beletrie 1/1 Autor", "Poezie 1/1 Autor"}));
  // The five hits of "capek" lie in four catalogues, because "Poezie" holds two of them.
  EXPECT_EQ(summary.hits, 5);
  EXPECT_EQ(summary.cataloguesWithHits, 4);
}

// A section of 3000 pages with a hit on every page is read in several blocks.
TEST_F(CatalogueSearchTest, RowsArriveInPageOrderAndStopAtCancel) {
  QByteArray pages;
  // Each page has one hit, so the number of rows must equal the number of pages.
  for (int p = 0; p < 3000; ++p) pages += GridPage<records::BookPage>({{1, {"", "", "", "Hus"}}});
  dir_.write("Kniho3.dat", pages);
  before_ = dir_.snapshot();

  CatalogueSearch all(records::AllCatalogues(dir_.files(), {}), u"hus");
  std::vector<int> order;
  for (const SearchHit& hit : testing_support::AllHits(all)) order.push_back(hit.page);
  ASSERT_EQ(order.size(), 3000u);
  // Together with the count of 3000 this shows that reading in blocks neither mixes up the pages
  // nor loses any.
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));

  CatalogueSearch search(records::AllCatalogues(dir_.files(), {}), u"hus", {}, 1);
  size_t delivered = 0;
  int batches = 0;
  records::SearchSummary summary;
  // Both callbacks write to local variables held by reference, so these may be read only after
  // wait() has returned.
  search.start(
      [&](std::vector<SearchHit>&& rows) {
        delivered += rows.size();
        ++batches;
        // Cancelling from inside the row callback is allowed. The batch in hand still counts, but
        // no further batch may follow it.
        search.cancel();
      },
      [&](const records::SearchSummary& result) { summary = result; });
  search.wait();
  EXPECT_EQ(batches, 1);
  EXPECT_GT(delivered, 0u);
  // The first batch must hold fewer rows than the whole section, or the cancel would have nothing
  // left to stop.
  EXPECT_LT(delivered, 3000u);
  // A cancelled search still calls the second callback, and its summary says so.
  EXPECT_TRUE(summary.cancelled);
}

// The search reads through the file calls, so a failing disk is named for every file it stops.
TEST_F(CatalogueSearchTest, ReadThatFailsNamesItsFile) {
  records::SearchSummary summary;
  std::vector<std::string> rows;
  {
    // Reads fail with EIO until this object goes out of scope; rows and summary are declared
    // outside the block so that they outlast it.
    testing_support::FailingCallsOf failing(records::os::Call::Read, EIO);
    rows = Search(QStringLiteral("capek"), {}, &summary);
  }
  EXPECT_EQ(rows, std::vector<std::string>{});
  std::vector<std::string> named;
  for (const records::FileStatus& file : summary.unreadable) {
    named.push_back(file.fileName().toStdString());
    EXPECT_EQ(file.message(),
              QStringLiteral("Soubor „%1“ nelze přečíst: chyba vstupu/výstupu (kód 5).")
                  .arg(file.fileName()));
  }
  // The names come in catalogue order. Files that do not exist are missing from the list, as there
  // was nothing to read in them.
  EXPECT_EQ(named, (std::vector<std::string>{"kniho1.dat", "Kniho2.dat", "Video.dat", "Audio.dat",
                                             "Disk.dat", "zapis.dat", "Pujc.dat"}));
}

// Another program cuts a section short after the search has opened it: the pages still there are
// searched, and the file is named with its records before and now.
TEST_F(CatalogueSearchTest, FileCutShortUnderTheSearchIsNamedWithItsRecordsBeforeAndNow) {
  QByteArray pages;
  for (int p = 0; p < 3000; ++p) pages += GridPage<records::BookPage>({{1, {"", "", "", "Hus"}}});
  dir_.write("Kniho3.dat", pages);
  CatalogueSearch search(records::AllCatalogues(dir_.files(), {}), u"hus", {}, 1);
  ASSERT_TRUE(QFile::resize(dir_.filePath("Kniho3.dat"), 1000 * 720));
  records::SearchSummary summary;
  std::vector<int> found;
  for (const SearchHit& hit : testing_support::AllHits(search, &summary)) found.push_back(hit.page);
  QFile::remove(dir_.filePath("Kniho3.dat"));

  EXPECT_EQ(found.size(), 1000u);
  EXPECT_TRUE(std::all_of(found.begin(), found.end(), [](int page) { return page <= 1000; }));
  ASSERT_EQ(summary.unreadable.size(), 1u);
  EXPECT_EQ(summary.unreadable[0].problem(), records::FileStatus::Problem::FileChanged);
  EXPECT_TRUE(summary.unreadable[0].message().contains(QStringLiteral(
      "„Kniho3.dat“ mezitím změnil jiný program: místo 3000 záznamů jich má teď 1000")))
      << summary.unreadable[0].message().toStdString();
}

}  // namespace

// The pages of Kniho3.dat found by one search for "hus" on one thread, mapped or read; `rows`
// runs on the search's thread with every batch of rows before the next block is looked at.
std::vector<int> PagesWithHus(testing_support::TempDataDir& dir, bool mapped,
                              records::SearchSummary* summary,
                              const std::function<void()>& rows = {}) {
  std::optional<testing_support::HalvedReads> reads;
  if (!mapped) reads.emplace();
  CatalogueSearch search(records::AllCatalogues(dir.files(), {}), u"hus", {}, 1);
  std::vector<int> pages;
  search.start(
      [&](std::vector<SearchHit>&& hits) {
        for (const SearchHit& hit : hits) pages.push_back(hit.page);
        if (rows) rows();
      },
      [summary](const records::SearchSummary& result) { *summary = result; });
  search.wait();
  return pages;
}

// A section of several spans of the mapping (2 MiB each): the pages on both sides of each edge,
// one that reaches across it, and a last page that the file holds only a part of, are found as
// when the file is read.
TEST_F(CatalogueSearchTest, PagesAtTheEdgesOfTheMappingAreFoundAsWhenRead) {
  QByteArray pages;
  const QByteArray page = GridPage<records::BookPage>({{1, {"Hus", "", "", "Hus"}}});
  for (int p = 0; p < 9000; ++p) pages += page;
  dir_.write("Kniho3.dat", pages + page.left(500));
  records::SearchSummary mappedSummary, readSummary;
  const std::vector<int> mapped = PagesWithHus(dir_, true, &mappedSummary);
  const std::vector<int> read = PagesWithHus(dir_, false, &readSummary);
  QFile::remove(dir_.filePath("Kniho3.dat"));

  // Both boxes of the last page lie in the part that the file holds.
  std::vector<int> expected;
  for (int p = 1; p <= 9001; ++p) expected.insert(expected.end(), 2, p);
  EXPECT_EQ(mapped, expected);
  EXPECT_EQ(read, expected);
  EXPECT_TRUE(mappedSummary.unreadable.empty());
  EXPECT_TRUE(readSummary.unreadable.empty());
}

// Another program cuts a section short while the search goes through it, once the first rows
// are out: the pages behind the new end are gone from the mapping (touching one raises SIGBUS),
// the program goes on, the rows found stay, and the file is named with its records before and
// now, as when it is read.
TEST_F(CatalogueSearchTest, FileCutShortWhileSearchedKeepsItsRowsAndIsNamed) {
  QByteArray pages;
  for (int p = 0; p < 9000; ++p) pages += GridPage<records::BookPage>({{1, {"", "", "", "Hus"}}});
  for (const bool mapped : {true, false}) {
    SCOPED_TRACE(mapped ? "mapped" : "read");
    dir_.write("Kniho3.dat", pages);
    records::SearchSummary summary;
    const std::vector<int> found = PagesWithHus(
        dir_, mapped, &summary, [this] { QFile::resize(dir_.filePath("Kniho3.dat"), 1000 * 720); });
    QFile::remove(dir_.filePath("Kniho3.dat"));

    ASSERT_FALSE(found.empty());
    EXPECT_LT(found.size(), 9000u);
    EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
    ASSERT_EQ(summary.unreadable.size(), 1u);
    EXPECT_TRUE(summary.unreadable[0].message().contains(QStringLiteral(
        "„Kniho3.dat“ mezitím změnil jiný program: místo 9000 záznamů jich má teď 1000")))
        << summary.unreadable[0].message().toStdString();
  }
}
