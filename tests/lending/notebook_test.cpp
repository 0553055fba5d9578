// SPDX-License-Identifier: GPL-3.0-or-later
// The notebook: one page of free text a record, shown without the blanks that pad the record.
#include "lending/notebook.h"

#include <gtest/gtest.h>

#include "records/catalogue_files.h"
#include "tests/screens/screen_fixture.h"
#include "tests/support/tab_order.h"

namespace lending_test {
namespace {

using screens_test::SameBytes;

// Bytes a page takes in "zapis.dat". The number is even, so 1100 two-byte line breaks fill a page
// exactly.
constexpr int kPage = 2200;

// Text must fit in a page, or the pages joined behind it would no longer start at multiples of
// kPage. Czech letters go in as the file's single bytes, "\xE1" for á, not as UTF-8.
QByteArray NotePage(const QByteArray& text) {
  return text + QByteArray(kPage - text.size(), ' ');
}

class Notebook : public screens_test::ScreenTest {
 protected:
  // Without bytes a file already in the folder stays as it is; the second open() of
  // EachOpeningStartsOnPageOneWithTheFileClosedBetween counts on that.
  lending::Notebook& open(const QByteArray& fileBytes = {}) {
    return openScreen<lending::Notebook>(QStringLiteral("zapis.dat"), fileBytes);
  }
  forms::TextBox& note() const { return textBox(1); }
  void pressEnter() { QTest::keyClick(note().widget(), Qt::Key_Return); }
  // Puts the cursor behind the last character, as a click below the text does.
  void toEnd() { QTest::keyClick(note().widget(), Qt::Key_End, Qt::ControlModifier); }
  bool focusOn(const char* control) const {
    return screen_->control(QString::fromLatin1(control)).hasFocus();
  }
};

TEST_F(Notebook, NewNotebookWritesItsFirstPage) {
  open();
  EXPECT_EQ(pageNumber(), "1");
  EXPECT_EQ(note().text(), QString());
  type(1, QStringLiteral("Zavolat"));
  pressEnter();
  type(1, QStringLiteral("Petrovi"));
  // There is no page 2 to go to, yet the click still writes page 1: 7 + 2 + 7 bytes of text and
  // 2184 blanks.
  click("Command2");
  EXPECT_EQ(pageNumber(), "1") << "the last page";
  EXPECT_TRUE(SameBytes(file(), NotePage("Zavolat\r\nPetrovi"), kPage));
}

TEST_F(Notebook, ShowsTheNoteWithoutThePaddingAndWritesItPaddedAgain) {
  // The blanks inside the second note, a line of three, must survive; what gets cut is the run of
  // blanks at the page's end.
  const QByteArray pages = NotePage("abc") + NotePage("N\xE1kup\r\n   \r\n\r\nml\xE9ko");
  open(pages);
  EXPECT_EQ(note().text(), QStringLiteral("abc"));
  click("Command2");
  EXPECT_EQ(note().text(), QStringLiteral("Nákup\r\n   \r\n\r\nmléko"));
  // Cutting the padding for the screen must not count as an edit, or mere paging would write the
  // page.
  EXPECT_FALSE(pageChanged());
  click("Command1");
  EXPECT_TRUE(SameBytes(file(), pages, kPage)) << "unchanged pages are kept byte for byte";

  note().setText(QStringLiteral("aXc"));
  click("Command2");
  toEnd();
  type(1, QStringLiteral(" a chleba"));  // behind the blank lines: kept
  click("Command1");
  EXPECT_TRUE(SameBytes(
      file(), NotePage("aXc") + NotePage("N\xE1kup\r\n   \r\n\r\nml\xE9ko a chleba"), kPage));
  click("Command2");
  EXPECT_EQ(note().text(), QStringLiteral("Nákup\r\n   \r\n\r\nmléko a chleba"));
}

TEST_F(Notebook, ANoteTakesNoMoreThanThePageStoresALineBreakCountingTwo) {
  open();
  // 2198 characters leave room for one line break. Enter brings the note to 2200, so "y" would be
  // byte 2201; were a break counted as one, "y" would still get in.
  note().setText(QString(kPage - 2, u'x'));
  toEnd();
  pressEnter();
  const QString full = QString(kPage - 2, u'x') + "\r\n";
  EXPECT_TRUE(note().text() == full) << "the last two bytes";
  type(1, QStringLiteral("y"));
  EXPECT_TRUE(note().text() == full) << "refused";
  click("Command2");
  EXPECT_TRUE(SameBytes(file(), QByteArray(kPage - 2, 'x') + "\r\n", kPage));
}

TEST_F(Notebook, AFullPageOfLineBreaksTakesNoMore) {
  // A full page has no padding, and its closing line breaks are text: all 2200 characters come
  // back.
  const QByteArray full = QByteArray("\r\n").repeated(kPage / 2);
  open(full);
  EXPECT_EQ(note().text().size(), kPage);
  toEnd();
  type(1, QStringLiteral("z"));
  EXPECT_FALSE(pageChanged());
  EXPECT_TRUE(note().text() == QString::fromLatin1(full));
}

TEST_F(Notebook, PagingAddingBlankingAndTheFocus) {
  const QByteArray pages = NotePage("1") + NotePage("2") + NotePage("3");
  open(pages);
  screen_->control(QStringLiteral("Command2")).setFocus();
  click("Command4");
  EXPECT_EQ(pageNumber(), "3");
  EXPECT_TRUE(focusOn("Command4") || focusOn("Command2")) << "\"K\" leaves the focus";
  screen_->control(QStringLiteral("Command2")).setFocus();
  // Pressed through the button itself, so that the focus seen afterwards is the handler's doing
  // and not that of a mouse click.
  screen_->button(QStringLiteral("Command3")).click();
  EXPECT_EQ(pageNumber(), "1");
  EXPECT_TRUE(focusOn("Command2")) << "\"Z\" leaves the focus where it is";
  screen_->button(QStringLiteral("Command4")).click();
  EXPECT_TRUE(focusOn("Command2")) << "so does \"K\"";
  click("Command1");
  EXPECT_EQ(pageNumber(), "2");
  EXPECT_TRUE(focusOn("Text1"));

  choose("miPri");
  EXPECT_EQ(pageNumber(), "4");
  EXPECT_EQ(note().text(), QString());
  EXPECT_TRUE(focusOn("Text1"));
  // The new page 4 exists in the window alone. Left untouched it is dropped, so going forward from
  // it ends on page 3, the last one.
  click("Command2");
  EXPECT_EQ(pageNumber(), "3");
  EXPECT_TRUE(SameBytes(file(), pages, kPage)) << "the untouched page 4 is not written";
  choose("miPri");
  // Blanking writes at once, even a page not yet in the file: it grows from three pages to four.
  choose("miStr");
  EXPECT_TRUE(SameBytes(file(), pages + NotePage(""), kPage));
}

TEST_F(Notebook, EachOpeningStartsOnPageOneWithTheFileClosedBetween) {
  open(NotePage("1") + NotePage("2"));
  // Leaves page 2 on screen, so that page 1 after reopening cannot be a remembered place.
  click("Command4");
  closeScreen();
  EXPECT_FALSE(dir_.files().notes().isOpen());
  open();
  EXPECT_EQ(pageNumber(), "1");
  EXPECT_EQ(note().text(), QStringLiteral("1"));
}

TEST_F(Notebook, TabOrder) {
  open();
  // Five visits close the circle: the walk sets out from Text1 and ends there.
  const QStringList expected = {"Command1", "Command2", "Command3", "Command4", "Text1"};
  EXPECT_EQ(testing_support::TabVisits(*screen_, QStringLiteral("Text1"), 5), expected);
}

}  // namespace
}  // namespace lending_test
