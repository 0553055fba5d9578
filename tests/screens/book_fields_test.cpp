// SPDX-License-Identifier: GPL-3.0-or-later
// What the boxes of a book page show and what a save puts into the file.
#include <QFile>

#include "tests/screens/screen_fixture.h"
#include "tests/support/file_limits.h"
#include "tests/support/message_boxes.h"

namespace screens_test {
namespace {

// Fills the section file with known bytes, works the boxes, buttons and menu items of the page
// screen, and compares the whole file afterwards. Leaving a page is what saves it, and only if it
// is marked as changed. Tests that expect a write therefore change a box first, while those that
// expect none start from bytes that a write would alter.
class BookFields : public BookScreenTest {};

TEST_F(BookFields, AuthorAndTitleLoseTrailingBlanksOtherColumnsKeepThem) {
  open(BookPageBytes({{"12", "A-3", "1998", "  Čapek", "Válka s mloky"}}));
  // The first three columns are shown at their full stored width of 4, 8 and 6 characters.
  EXPECT_EQ(box(2), "12  ");
  EXPECT_EQ(box(3), "A-3     ");
  EXPECT_EQ(box(4), "1998  ");
  EXPECT_EQ(box(5), "  Čapek") << "leading blanks stay";
  EXPECT_EQ(box(6), "Válka s mloky");
}

TEST_F(BookFields, SavingAnUnchangedLookingPageKeepsItsBytes) {
  const QByteArray page =
      BookPageBytes({{"12", " A-3", "1998", "  Čapek  Karel", "  Válka s mloky"},
                     {"13", "B", "", "Hašek", "Švejk"}});
  open(page + BookPageOf("two"));
  // Text7 is the number in row 2. Going to "13" and back to "13  " is a real change that ends with
  // the old text, so the page is marked as changed while looking the same.
  screen_->textBox("Text7").setText(QStringLiteral("13"));
  screen_->textBox("Text7").setText(QStringLiteral("13  "));
  // If the page were not marked, nothing would be written and the comparison below would prove
  // nothing.
  ASSERT_TRUE(pageChanged());
  click("Command2");
  EXPECT_TRUE(SameBytes(file(), page + BookPageOf("two")));
}

TEST_F(BookFields, ABoxTakesNoMoreThanItsFieldAndThePageStoresWhatItShows) {
  open();
  type(5, QStringLiteral("Alexandr Solženicyn Nový-Starší"));  // 31 characters
  // The author field holds 24 characters, and 31 - 24 = 7.
  EXPECT_EQ(box(5), QStringLiteral("Alexandr Solženicyn Nový")) << "the last seven are refused";
  type(6, QStringLiteral("Osudy"));
  click("Command2");
  EXPECT_TRUE(
      SameBytes(file(), BookPageBytes({{"", "", "", "Alexandr Solženicyn Nový", "Osudy"}})));
  // The only page stays on screen after Command2, so the test goes to a new page and back to have
  // the box filled from the file.
  screen_->menuItem("miPri").click();
  click("Command3");
  EXPECT_EQ(box(5), QStringLiteral("Alexandr Solženicyn Nový"));
}

TEST_F(BookFields, ZeroFilledPageShowsEmptyAndIsWrittenBackAsBlanks) {
  open(QByteArray(720, '\0'));
  EXPECT_EQ(box(5), "");
  type(2, QStringLiteral("7"));
  click("Command2");
  // One typed character makes the whole page count as changed, so all its zero bytes become
  // blanks, not just those of the box.
  EXPECT_TRUE(SameBytes(file(), BookPageBytes({{"7", "", "", "", ""}})));
}

class LeavingAPage : public BookScreenTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // The parameter is "close", the name of a menu item, which starts with 'm', or the name of a
  // button.
  void leave() {
    const QString how = QString::fromLatin1(GetParam());
    if (how == "close")
      closeScreen();
    else if (how.startsWith(u'm'))
      screen_->menuItem(how).click();
    else
      click(GetParam());
  }
};

TEST_P(LeavingAPage, WritesAChangedPageFirst) {
  open(BookPageOf("one") + BookPageOf("two"));
  // The change is made on page 2, the last one, where Command2 has nowhere to go and must save all
  // the same.
  click("Command2");
  type(6, QStringLiteral("Babička"));
  leave();
  EXPECT_TRUE(
      SameBytes(file(), BookPageOf("one") + BookPageBytes({{"1", "", "", "two", "Babička"}})));
}

TEST_P(LeavingAPage, NeverWritesAnUnchangedPage) {
  // Zero bytes would be written back as blanks, so any write would show.
  const QByteArray zeros(720, '\0');
  open(zeros + zeros);
  leave();
  EXPECT_TRUE(SameBytes(file(), zeros + zeros));
}

// miPri belongs here because going to a new page also leaves the current one.
INSTANTIATE_TEST_SUITE_P(EveryWay, LeavingAPage,
                         ::testing::Values("Command1", "Command2", "Command3", "Command4", "miPri",
                                           "close"));

TEST_F(BookFields, FailedWriteKeepsThePageOnScreenAndRetriesLater) {
  open();
  screen_->textBox("Text5").setText(QStringLiteral("Němcová"));
  testing_support::MessageBoxes boxes;
  // This is a reference to the growing list, so the sizes checked below are running totals.
  const QStringList& messages = boxes.texts();
  {
    // A page is 720 bytes, so writing it runs into the limit. The limit lasts until the end of
    // this block.
    testing_support::FileSizeLimit limit(100);  // the file cannot take another byte
    ASSERT_TRUE(limit.isSet());
    click("Command2");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("kniho1.dat"))) << messages[0].toStdString();
    EXPECT_EQ(box(5), QStringLiteral("Němcová"));
    EXPECT_EQ(pageNumber(), "1");
    EXPECT_TRUE(pageChanged());

    // Closing tries to save again and fails again, which adds two messages to the first one.
    screen_->close();
    EXPECT_EQ(messages.size(), 3) << "the failure, then the question whether to stay";
    EXPECT_NE(forms::Find<Section1>(), nullptr) << "the window stays while its page is unsaved";
    EXPECT_TRUE(SameBytes(file(), QByteArray())) << "the file is as it was";
  }
  // The limit is gone, and the page still on screen is saved by the same button without being
  // typed again. The total stays at 3, so no further message appeared.
  click("Command2");
  EXPECT_EQ(messages.size(), 3);
  EXPECT_FALSE(pageChanged());
  EXPECT_TRUE(SameBytes(file(), BookPageBytes({{"", "", "", "Němcová", ""}})));
}

}  // namespace
}  // namespace screens_test
