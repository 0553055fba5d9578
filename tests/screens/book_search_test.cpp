// SPDX-License-Identifier: GPL-3.0-or-later
// The text search of a book section with the shared search dialog.
#include "tests/screens/dialog_driver.h"
#include "tests/screens/screen_fixture.h"

namespace screens_test {
namespace {

using D = DialogDriver;

// Each test reads a search through the views the dialog driver collects: view 0 is the question,
// then comes one view per hit, and the last carries the end text. Two views therefore mean no hit,
// and a single view means the search ended at the question.
class BookSearch : public BookScreenTest {
 protected:
  // A finished search leaves the dialog loaded, so it is unloaded here; otherwise the next test
  // would start with the old search text in it.
  void TearDown() override {
    forms::Unload<screens::Hled>();
    BookScreenTest::TearDown();
  }
  // Runs " Hledej text" with the dialog answered as given.
  std::vector<DialogView> search(std::vector<D::Answer> answers) {
    // The driver must exist before the click, because the click returns only when the whole search
    // is over. There may be fewer answers than views.
    DialogDriver driver(std::move(answers), [this] { return pageNumber(); });
    screen_->menuItem("miHled").click();
    return driver.seen;
  }
  // Only page 2 holds the names searched for: "Němcová" in the fourth field of row 3 and the fifth
  // of row 5, "Karel" once, and "Novák" only in the two fields the search skips.
  QByteArray threePages() const {
    return BookPageOf("first") +
           BookPageBytes({{"21", "Novák", "Novák", "", ""},
                          {"22", "", "", "Karel", ""},
                          {"23", "", "", "Božena Němcová", ""},
                          {"24", "", "", "", ""},
                          {"25", "", "", "", "Babička Němcová"}}) +
           BookPageOf("last");
  }
};

TEST_F(BookSearch, EveryHitIsReportedWithItsPageOnScreenThenTheEnd) {
  open(threePages());
  screen_->textBox("Text1").setText(QStringLiteral("Klasici"));
  const std::vector<DialogView> seen = search({D::Type(QStringLiteral("Němcová"))});
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].catalogue, "Klasici");
  for (int hit : {1, 2}) {
    EXPECT_EQ(seen[hit].message, QStringLiteral("Hledaný výraz je na řádku"));
    EXPECT_EQ(seen[hit].value, "21  ") << "the order number of row 1 as its box shows it";
    EXPECT_EQ(seen[hit].pageOnScreen, "2");
    EXPECT_EQ(seen[hit].status, "");
  }
  EXPECT_EQ(seen[3].status, "   HOTOVO !!! ");
  EXPECT_EQ(seen[3].message, "");
  EXPECT_EQ(pageNumber(), "3") << "the last page stays on screen";
  EXPECT_EQ(box(5), "last");
  EXPECT_FALSE(pageChanged());
}

TEST_F(BookSearch, LocationAndYearAreNotSearched) {
  open(threePages());
  const std::vector<DialogView> seen = search({D::Type(QStringLiteral("Novák"))});
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].status, "   HOTOVO !!! ");
}

TEST_F(BookSearch, StopOrAnEmptyTextAtTheQuestionEndsTheSearchAtOnce) {
  const std::pair<const char*, D::Answer> ways[] = {
      {"Stop", D::Type(QStringLiteral("Karel"), "Command2")},
      {"empty Start", D::Type(QString())},
      {"close box", D::Close()},
  };
  for (const auto& [how, answer] : ways) {
    // The section is put on page 2 because a completed scan would end on page 3 and so show in the
    // page number.
    open(threePages());
    click("Command2");
    const std::vector<DialogView> seen = search({answer});
    EXPECT_EQ(seen.size(), 1u) << how;
    EXPECT_EQ(pageNumber(), "2") << how;
    EXPECT_EQ(forms::Find<screens::Hled>(), nullptr) << how << ": the dialog is unloaded";
    EXPECT_TRUE(SameBytes(file(), threePages())) << how;
    closeScreen();
  }
}

TEST_F(BookSearch, ChangedPageIsWrittenBeforeTheScan) {
  open(threePages());
  type(6, QStringLiteral("Hledání"));
  // The stored page 1 lacks this word, so a hit there proves that the edit reached the file before
  // the scan read it.
  const std::vector<DialogView> seen = search({D::Type(QStringLiteral("hledani"))});
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[1].pageOnScreen, "1");
  EXPECT_TRUE(SameBytes(file().left(720), BookPageBytes({{"1", "", "", "first", "Hledání"}})));
}

TEST_F(BookSearch, NextSearchOffersTheTextAfterStartButNotAfterStop) {
  open(threePages());
  search({D::Type(QStringLiteral("Karel"))});
  const screens::Hled* dialog = forms::Find<screens::Hled>();
  ASSERT_NE(dialog, nullptr) << "a finished search leaves the dialog loaded";
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_DOUBLE_EQ(dialog->leftTwips(), 4320) << "at its stored place, not centred";
  EXPECT_DOUBLE_EQ(dialog->topTwips(), 3045);
  std::vector<DialogView> seen = search({D::Press("Command1")});
  ASSERT_GE(seen.size(), 1u);
  EXPECT_EQ(seen[0].searchText, "Karel");

  // "Karel" has one hit, so the second answer is Stop at that hit, not at the question.
  search({D::Type(QStringLiteral("Karel")), D::Press("Command2")});
  seen = search({D::Press("Command2")});
  ASSERT_GE(seen.size(), 1u);
  EXPECT_EQ(seen[0].searchText, "") << "Stop at a hit emptied the search box";
}

// Stop ends the search only at the question. At the first hit it empties the dialog, yet the scan
// still finds row 5 and reaches the end.
TEST_F(BookSearch, StopAtAHitGoesOnWithTheTextReadAtTheStart) {
  open(threePages());
  const std::vector<DialogView> seen =
      search({D::Type(QStringLiteral("němcová")), D::Press("Command2"), D::Close()});
  ASSERT_EQ(seen.size(), 4u) << "both hits and the end are still shown";
  EXPECT_EQ(seen[2].searchText, "");
  EXPECT_EQ(seen[2].catalogue, "") << "the closed dialog came back empty";
  EXPECT_EQ(seen[3].status, "   HOTOVO !!! ");
}

struct MatchCase {
  const char* stored;
  const char* searched;
  bool found;
};

class BookSearchMatching : public BookSearch, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(BookSearchMatching, IgnoresCaseAndDiacriticsThatTheSearchTextLeavesOut) {
  // One filled row allows one hit at most, so the count is three views with it and two without.
  open(BookPageBytes({{"1", "", "", GetParam().stored, ""}}));
  const std::vector<DialogView> seen = search({D::Type(QString::fromUtf8(GetParam().searched))});
  EXPECT_EQ(seen.size(), GetParam().found ? 3u : 2u);
}

// The match is one-sided: a plain letter in the search text also finds its accented form, but an
// accented one finds only itself. So "novak" finds "Novák", while "Novák" does not find "Novak".
INSTANTIATE_TEST_SUITE_P(
    Table, BookSearchMatching,
    ::testing::Values(MatchCase{"Novák", "novak", true}, MatchCase{"NOVÁK", "novak", true},
                      MatchCase{"novák", "Novák", true}, MatchCase{"Novak", "Novák", false},
                      MatchCase{"Jan Čapek", "CAPEK", true}, MatchCase{"Jan Capek", "čapek", false},
                      MatchCase{"Hrubín", "rubi", true}, MatchCase{"Hrubín", "Hrubínová", false}));

// Searching an empty file must not write a blank page to it.
TEST_F(BookSearch, EmptyFileGoesStraightToTheEnd) {
  open();
  const std::vector<DialogView> seen = search({D::Type(QStringLiteral("x"))});
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].status, "   HOTOVO !!! ");
  EXPECT_EQ(pageNumber(), "1");
  EXPECT_EQ(file(), QByteArray());
}

}  // namespace
}  // namespace screens_test
