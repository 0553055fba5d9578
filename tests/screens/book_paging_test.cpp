// SPDX-License-Identifier: GPL-3.0-or-later
// Paging, adding and blanking pages of a book section, and what reaches the file.
#include "tests/screens/screen_fixture.h"

namespace screens_test {
namespace {

// Moves through the pages of a section with the buttons Command1 to Command4, adds pages with
// miPri and blanks them with miStr, watching the page number, the count labels and the file. A
// page added by miPri exists only on screen until it is typed into and left, or blanked. The count
// is refreshed when the section is opened or a page is added, not by paging, so it can differ from
// the number of pages in the file.
class BookPaging : public BookScreenTest {};

TEST_F(BookPaging, NewSectionStartsEmptyAndTypingThenNextWritesPageOne) {
  open();
  EXPECT_TRUE(QFile::exists(dir_.filePath("kniho1.dat")));
  EXPECT_EQ(pageNumber(), "1");
  EXPECT_EQ(labelText("Label9"), "0");
  EXPECT_EQ(labelText("Label10"), "");
  // Boxes 2 to 51 are the ten rows of five. The loop variable hides the method of the same name,
  // hence this->.
  for (int box = 2; box <= 51; ++box) ASSERT_EQ(this->box(box), "") << box;

  type(5, QStringLiteral("Čapek"));
  click("Command2");
  EXPECT_TRUE(SameBytes(file(), BookPageBytes({{"", "", "", "Čapek", ""}})));
  // There is no page 2 to go to, so the written page is shown again.
  EXPECT_EQ(pageNumber(), "1") << "the last page stays";
  EXPECT_EQ(labelText("Label9"), "0") << "the count is not refreshed by paging";
  EXPECT_TRUE(screen_->textBox("Text2").hasFocus());
}

// One section size with the texts expected in Label9, the number, and Label10, the word after it.
struct CountCase {
  int pages;
  const char* count;
  const char* word;
};

class PageCount : public BookScreenTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(PageCount, ShowsTheNumberWithItsCzechWord) {
  QByteArray bytes;
  for (int p = 0; p < GetParam().pages; ++p) bytes += BookPageOf("a");
  open(bytes);
  EXPECT_EQ(labelText("Label9"), GetParam().count);
  EXPECT_EQ(labelText("Label10"), QString::fromUtf8(GetParam().word));
}

// The word has one form for 1, another for 2 to 4 and a third from 5 up. 22 takes the third form
// although it ends in 2, and 0 has no word.
INSTANTIATE_TEST_SUITE_P(Plurals, PageCount,
                         ::testing::Values(CountCase{0, "0", ""}, CountCase{1, "1", "stránku."},
                                           CountCase{2, "2", "stránky."},
                                           CountCase{4, "4", "stránky."},
                                           CountCase{5, "5", "stránek."},
                                           CountCase{22, "22", "stránek."}));

TEST_F(BookPaging, PagingStopsAtBothEnds) {
  open(BookPageOf("one") + BookPageOf("two") + BookPageOf("three"));
  const QByteArray before = file();
  // The clicks follow one another on the same screen, so each pair gives the page reached from the
  // one before. The repeated "3" and "1" are the clicks at the ends.
  const std::pair<const char*, const char*> steps[] = {
      {"Command4", "3"}, {"Command2", "3"}, {"Command1", "2"}, {"Command1", "1"},
      {"Command1", "1"}, {"Command2", "2"}, {"Command3", "1"},
  };
  for (const auto& [button, page] : steps) {
    click(button);
    EXPECT_EQ(pageNumber(), page) << "after " << button;
    // Page n carries the n-th name, found at index n - 1, so this checks that the contents moved
    // along with the number.
    EXPECT_EQ(box(5), QStringLiteral("one,two,three").split(u',')[QString(page).toInt() - 1]);
    EXPECT_TRUE(screen_->textBox("Text2").hasFocus());
  }
  EXPECT_TRUE(SameBytes(file(), before)) << "paging over unchanged pages writes nothing";
}

TEST_F(BookPaging, AddedPageIsWrittenOnlyOnceTypedInto) {
  open(BookPageOf("one") + BookPageOf("two") + BookPageOf("three"));
  screen_->menuItem("miPri").click();
  EXPECT_EQ(pageNumber(), "4");
  EXPECT_EQ(box(5), "");
  EXPECT_EQ(labelText("Label9"), "4");
  EXPECT_EQ(labelText("Label10"), "stránky.");
  // Page 4 has not been written, so the next new page is 4 again, not 5.
  screen_->menuItem("miPri").click();
  EXPECT_EQ(pageNumber(), "4") << "the untouched new page is offered again";

  // Command1 steps from 4 back to 3, and Command2 finds nothing after the last written page and
  // also ends on 3.
  for (const char* button : {"Command1", "Command2"}) {
    screen_->menuItem("miPri").click();
    click(button);
    EXPECT_EQ(pageNumber(), "3") << "from the new page " << button << " leads to the last page";
  }
  EXPECT_EQ(file().size(), 3 * 720);
  EXPECT_EQ(labelText("Label9"), "4") << "the count keeps its last refresh";

  screen_->menuItem("miPri").click();
  // Typing marks the new page as changed, so leaving it by Command3 appends it as record 4.
  type(5, QStringLiteral("four"));
  click("Command3");
  EXPECT_TRUE(SameBytes(file(), BookPageOf("one") + BookPageOf("two") + BookPageOf("three") +
                                    BookPageBytes({{"", "", "", "four", ""}})));
}

TEST_F(BookPaging, BlankingOverwritesThePageAtOnce) {
  open(BookPageOf("one") + BookPageOf("two") + BookPageOf("three"));
  click("Command2");
  screen_->menuItem("miStr").click();
  // A newly made BookPage gives the bytes of an empty page.
  const QByteArray blank = records::BookPage().bytes();
  EXPECT_TRUE(SameBytes(file(), BookPageOf("one") + blank + BookPageOf("three")));
  EXPECT_EQ(box(5), "");
  // The blank page is already in the file, so the mark is cleared and leaving will not write it
  // again.
  EXPECT_FALSE(pageChanged());

  screen_->menuItem("miPri").click();
  // Unlike leaving an untouched new page, blanking one does write it, and the file grows from
  // three pages to four.
  screen_->menuItem("miStr").click();
  EXPECT_TRUE(SameBytes(file(), BookPageOf("one") + blank + BookPageOf("three") + blank))
      << "blanking the unwritten new page appends an empty page";
  EXPECT_EQ(labelText("Label9"), "4");
}

}  // namespace
}  // namespace screens_test
