// SPDX-License-Identifier: GPL-3.0-or-later
// The lending register: its pages, boxes, focus, search and the watch at opening.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/lending/register_fixture.h"
#include "tests/screens/dialog_driver.h"
#include "tests/support/file_limits.h"
#include "tests/support/message_boxes.h"
#include "tests/support/tab_order.h"

namespace lending_test {
namespace {

using screens_test::DialogDriver;
using screens_test::SameBytes;

// Five loans, none due, told apart by the lending place "Knihovna 1" .. "Knihovna 5".
QByteArray FivePages() {
  // Pages of 750 bytes, joined in order. Each return date is the day after the fixture's today; a
  // past one would turn the face and due_ in the tests that expect nothing due.
  QByteArray bytes;
  for (int p = 1; p <= 5; ++p) {
    records::LoanRecord loan;
    loan.setField(records::LoanRecord::Place, QStringLiteral("Knihovna %1").arg(p));
    loan.setField(records::LoanRecord::ReturnBy, QString::fromLatin1(kFuture));
    loan.setField(records::LoanRecord::titleField(1), QStringLiteral("Babička"));
    bytes += loan.bytes();
  }
  return bytes;
}

TEST_F(RegisterTest, EmptyRegisterOpensOnAnEmptyFirstPage) {
  open();
  EXPECT_EQ(pageNumber(), "1");
  EXPECT_EQ(labelText("Label26"), "0");
  // Boxes 1 to 3 hold the place, the borrowing date and the return date; title t stands in box t +
  // 3, so title 11 is in Text14.
  for (int n = 1; n <= 23; ++n) EXPECT_EQ(box(n), QString()) << n;
  EXPECT_FALSE(due_);
  EXPECT_TRUE(showsFace(false));
  closeScreen();
  // Page 1 was on screen but never in the file, which the count of 0 in Label26 already told;
  // closing it unedited writes nothing.
  EXPECT_EQ(dir_.size(QStringLiteral("Pujc.dat")), 0);
}

TEST_F(RegisterTest, OpensOnTheLastPageAsTheWatchLeftIt) {
  const QByteArray pages = FivePages();
  open(pages);
  EXPECT_EQ(pageNumber(), "5");
  EXPECT_EQ(labelText("Label26"), "5");
  EXPECT_EQ(box(1), QStringLiteral("Knihovna 5").leftJustified(50)) << "as stored";
  EXPECT_EQ(box(3), QString::fromLatin1(kFuture).leftJustified(10));
  EXPECT_EQ(box(4), QStringLiteral("Babička")) << "titles without their trailing blanks";
  // The blanks that pad boxes 1 and 3 come from the file and must not mark the page as changed.
  EXPECT_FALSE(pageChanged());
  EXPECT_FALSE(due_);
  EXPECT_TRUE(showsFace(false));

  click("Command1");
  EXPECT_EQ(pageNumber(), "4");
  closeScreen();
  EXPECT_TRUE(SameBytes(file(), pages, 750)) << "the watch writes nothing";
}

TEST_F(RegisterTest, PagingAddingAndTheFocus) {
  const QByteArray pages = FivePages();
  open(pages);
  const std::pair<const char*, const char*> moves[] = {
      {"Command3", "Text2"},  // "Z"
      {"Command2", "Text1"},  // ">>>"
      {"Command4", "Text2"},  // "K"
      {"Command1", "Text1"},  // "<<<"
  };
  // Pairs with moves by index, and each click starts where the one before ended: from page 5 to
  // the first, one on, to the last, one back. Reordering the rows changes the expected pages.
  const char* const pagesAfter[] = {"1", "2", "5", "4"};
  for (int i = 0; i < 4; ++i) {
    click(moves[i].first);
    EXPECT_EQ(pageNumber(), pagesAfter[i]) << moves[i].first;
    EXPECT_TRUE(screen_->control(QString::fromLatin1(moves[i].second)).hasFocus())
        << moves[i].first;
  }

  // Added behind the last page although page 4 is on screen.
  choose("miPri");
  EXPECT_EQ(pageNumber(), "6");
  EXPECT_EQ(box(1), QString());
  EXPECT_EQ(focusedBox(), 1);
  EXPECT_EQ(labelText("Label26"), "5") << "taken once, at opening";
  click("Command2");
  EXPECT_EQ(pageNumber(), "5");
  EXPECT_TRUE(SameBytes(file(), pages, 750)) << "the untouched new page is not written";
}

TEST_F(RegisterTest, BoxesTakeNoMoreThanTheirFieldsStore) {
  open();
  // Fourteen characters for a field of ten: the box cuts the text while it is typed, so the bytes
  // written later equal what the user saw.
  type(3, QStringLiteral("15.03.2024ráno"));
  type(4, QString(40, u'x'));
  type(14, QStringLiteral("Dvanáct"));
  EXPECT_EQ(box(3), QStringLiteral("15.03.2024"));
  EXPECT_EQ(box(4), QString(34, u'x'));
  // Adding a page leaves page 1, and leaving an edited page writes it.
  choose("miPri");
  EXPECT_TRUE(
      SameBytes(file(),
                LoanBytes({.returnBy = "15.03.2024",
                           .titles = {{1, "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"}, {11, "Dvanáct"}}}),
                750));
}

TEST_F(RegisterTest, SmazBlanksThePageAtOnce) {
  const QByteArray pages = FivePages();
  open(pages);
  click("Command3");
  click("Command2");
  choose("miStr");
  EXPECT_EQ(box(1), QString());
  QByteArray expected = pages;
  // Page 2 is bytes 750 to 1499. It turns blank in place: the later pages do not move up and the
  // file keeps its length. No paging comes before the comparison, so the menu item itself must
  // have written.
  expected.replace(750, 750, QByteArray(750, ' '));
  EXPECT_TRUE(SameBytes(file(), expected, 750));
}

// Another computer's register brought by a sync engine, renamed over the file: once the window is
// active again it shows the new register, and the face and the watch follow its return dates.
TEST_F(RegisterTest, RegisterReplacedUnderTheWindowIsFollowedByTheWatch) {
  open(LoansBytes({{.place = "Knihovna", .returnBy = kFuture}}));
  // Without this start a due_ of true at the end would not prove that the new file was read.
  ASSERT_FALSE(due_);
  const QByteArray brought = LoansBytes(
      {{.place = "Knihovna", .returnBy = kFuture}, {.place = "Sousedka", .returnBy = kPast}});
  dir_.write(QStringLiteral("Pujc.tmp"), brought);
  // std::rename puts the new file in the old one's place on POSIX systems; QFile::rename refuses
  // when the target exists.
  ASSERT_EQ(std::rename(QFile::encodeName(dir_.filePath(QStringLiteral("Pujc.tmp"))).constData(),
                        QFile::encodeName(dir_.filePath(QStringLiteral("Pujc.dat"))).constData()),
            0);
  // The window has to lose its active state first, since activating the window that is already
  // active changes nothing.
  QApplication::setActiveWindow(nullptr);
  QApplication::setActiveWindow(screen_);
  QCoreApplication::processEvents();
  EXPECT_TRUE(due_);
  EXPECT_TRUE(showsFace(true));
  EXPECT_EQ(labelText("Label26"), QStringLiteral("2"));
  // Page 1 is still on screen. The edit must land in the file that now bears the name, with the
  // brought second page kept.
  type(1, QStringLiteral("x"));
  click("Command3");
  EXPECT_TRUE(SameBytes(
      file(), LoanBytes({.place = "xKnihovna", .returnBy = kFuture}) + brought.mid(750), 750));
}

TEST_F(RegisterTest, TabOrder) {
  open();
  QStringList expected;
  // Twenty title boxes and eight other controls make 28 visits, a full circle that ends on Text1,
  // where it began.
  for (int n = 4; n <= 23; ++n) expected << QStringLiteral("Text%1").arg(n);
  expected << "Command1"
           << "Command2"
           << "Text3"
           << "Text2"
           << "Command3"
           << "Command4"
           << "Picture1"
           << "Text1";
  EXPECT_EQ(testing_support::TabVisits(reg(), QStringLiteral("Text1"), int(expected.size())),
            expected);
}

TEST_F(RegisterTest, SearchReportsEveryBoxWithTheTextAndItsPage) {
  const QByteArray pages =
      LoansBytes({{.place = "Mloková knihovna", .borrowedOn = "mlok", .titles = {{1, "Krakatit"}}},
                  {.returnBy = "mlok"},
                  {.place = "Knihovna", .titles = {{2, "Válka s mloky"}, {15, "O mlokovi"}}}});
  open(pages);
  // The register opens on page 3, its last; the search is to start from page 1, with an unsaved
  // edit there.
  click("Command3");
  type(5, QStringLiteral("Hordubal"));  // written before the scan

  // Has to be in place before the search is chosen: the dialogs come up while choose() runs, and
  // all five views are read right after it. The callback notes the page on screen behind each
  // dialog.
  DialogDriver driver({DialogDriver::Type(QStringLiteral("mlok"))},
                      [this] { return pageNumber(); });
  choose("miHle");
  ASSERT_EQ(driver.seen.size(), 5u);
  EXPECT_EQ(driver.seen[0].catalogue, QStringLiteral("Mloková knihovna").leftJustified(50));
  // The page and box of each hit. View 0 is the dialog that takes the text and view 4 the closing
  // one, so hit i is view i + 1. Page 3 has the text in two boxes and is reported twice.
  const std::pair<const char*, int> hits[] = {{"2", 3}, {"3", 5}, {"3", 18}};
  for (int i = 0; i < 3; ++i) {
    const screens_test::DialogView& seen = driver.seen[i + 1];
    EXPECT_EQ(seen.message, QStringLiteral("Hledaný výraz je na stránce")) << i;
    EXPECT_EQ(seen.value, hits[i].first) << i;
    EXPECT_EQ(seen.pageOnScreen, hits[i].first) << i;
  }
  EXPECT_EQ(driver.seen[4].status, QStringLiteral("   HOTOVO !!! "));
  EXPECT_EQ(pageNumber(), "3");
  // Of the whole file just page 1 differs, by the title typed before the search.
  QByteArray expected = pages;
  expected.replace(0, 750,
                   LoanBytes({.place = "Mloková knihovna",
                              .borrowedOn = "mlok",
                              .titles = {{1, "Krakatit"}, {2, "Hordubal"}}}));
  EXPECT_TRUE(SameBytes(file(), expected, 750));
}

TEST_F(RegisterTest, FailedCloseKeepsTheEditAndStillWatches) {
  const QByteArray page1 = LoanBytes({.returnBy = kFuture});
  open(page1);
  choose("miPri");
  // The overdue loan now stands in the window alone, which separates what the watch reads in the
  // file from what the boxes show.
  type(3, QString::fromLatin1(kPast));
  testing_support::MessageBoxes boxes;
  {
    // Holds until the end of this block; the file already has 750 bytes and page 2 would need
    // 1500. The later closeScreen() needs the limit gone.
    testing_support::FileSizeLimit limit(750);  // the file cannot take another page
    // With no limit in force the close would succeed and the test would show nothing.
    ASSERT_TRUE(limit.isSet());
    screen_->close();  // the failure, then the question, answered with keeping the window open
    ASSERT_EQ(boxes.texts().size(), 2);
    EXPECT_TRUE(boxes.texts()[0].contains(QStringLiteral("Pujc.dat")));
  }
  ASSERT_NE(forms::Find<lending::LendingRegister>(), nullptr)
      << "the window stays while its page is unsaved";
  EXPECT_EQ(pageNumber(), "2");
  EXPECT_EQ(box(3), QString::fromLatin1(kPast));
  EXPECT_TRUE(pageChanged());
  EXPECT_FALSE(due_) << "the file holds no due loan yet";
  EXPECT_TRUE(showsFace(false));
  EXPECT_TRUE(SameBytes(file(), page1, 750));

  // Now the page can be written, and the check of the dates must come after that writing to find
  // the loan due. due_ lives in the fixture, so it can be read once the window is closed.
  closeScreen();
  EXPECT_TRUE(due_);
  EXPECT_TRUE(SameBytes(file(), page1 + LoanBytes({.returnBy = kPast}), 750));
}

}  // namespace
}  // namespace lending_test
