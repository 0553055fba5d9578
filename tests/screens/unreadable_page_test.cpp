// SPDX-License-Identifier: GPL-3.0-or-later
// A page that cannot be read is shown empty and greyed, is never written unless it is blanked,
// and a search whose read fails says so instead of claiming to be done.
#include <cerrno>
#include <optional>

#include "records/file_calls.h"
#include "screens/disk.h"
#include "tests/screens/dialog_driver.h"
#include "tests/screens/screen_fixture.h"
#include "tests/support/call_faults.h"
#include "tests/support/message_boxes.h"
#include "tests/support/record_texts.h"

namespace screens_test {
namespace {

// The pages differ in the text that box 5 shows, so reading box 5 tells whose bytes are on the
// screen.
const QByteArray kPages = BookPageOf("one") + BookPageOf("two") + BookPageOf("three");

class UnreadablePage : public BookScreenTest {
 protected:
  // The read fault is lifted first, so a test that stopped early does not leave reads failing
  // while the search dialog and the screen are unloaded.
  void TearDown() override {
    reads_.reset();
    forms::Unload<screens::Hled>();
    BookScreenTest::TearDown();
  }
  // Opens the three pages and goes to the second while it cannot be read.
  void showSecondPageUnreadable() {
    // The first page is read before the fault begins, and the fault covers only the move to page
    // 2. Whatever the test does afterwards reads normally again.
    open(kPages);
    reads_.emplace(records::os::Call::Read, EIO);
    click("Command2");
    reads_.reset();
    // A failed ASSERT leaves only this helper; the calling test still goes on.
    ASSERT_EQ(boxes_.texts().size(), 1);
    EXPECT_TRUE(boxes_.texts()[0].startsWith(
        QStringLiteral("Při práci se souborem „kniho1.dat“ nastala chyba: chyba vstupu/výstupu")))
        << boxes_.texts()[0].toStdString();
    EXPECT_TRUE(boxes_.texts()[0].contains(QStringLiteral("Stránka 2 se proto ukazuje prázdná")));
    EXPECT_EQ(pageNumber(), "2");
    EXPECT_TRUE(pageUnreadable());
    EXPECT_EQ(box(5), QString()) << "nothing of another page stays in the boxes";
    EXPECT_FALSE(textBox(5).widget()->isEnabled());
  }

  testing_support::MessageBoxes boxes_;
  // Calling emplace() starts the fault and reset() ends it, so a test can bracket a single step.
  std::optional<testing_support::FailingCallsOf> reads_;  // every read of a data file fails
};

TEST_F(UnreadablePage, IsShownGreyedTakesNoTypingAndIsNeverWritten) {
  showSecondPageUnreadable();
  type(5, QStringLiteral("x"));
  EXPECT_EQ(box(5), QString());
  EXPECT_FALSE(pageChanged());

  // Leaves page 2 for page 3, and Command1 below comes back. Both moves pass over the unreadable
  // page, which must not be written as blanks on the way.
  click("Command2");
  EXPECT_EQ(box(5), QStringLiteral("three"));
  EXPECT_TRUE(textBox(5).widget()->isEnabled());
  click("Command1");
  EXPECT_EQ(box(5), QStringLiteral("two")) << "read again once the disk answers";
  EXPECT_FALSE(pageUnreadable());
  closeScreen();
  EXPECT_TRUE(SameBytes(file(), kPages));
  // Still the one message from the failed read: leaving the page, reading it again and closing add
  // none.
  EXPECT_EQ(boxes_.texts().size(), 1);
}

TEST_F(UnreadablePage, BlankingItWritesBlanksAndMakesItEditable) {
  showSecondPageUnreadable();
  // The blanks are in the file as soon as the page is blanked, before it is left; pages 1 and 3
  // keep their bytes.
  choose("miStr");
  EXPECT_TRUE(SameBytes(file(), BookPageOf("one") + BookPageBytes({}) + BookPageOf("three")));
  EXPECT_TRUE(textBox(5).widget()->isEnabled());
  type(5, QStringLiteral("new"));
  // Moving on writes the typed text. Box 5 is the fourth field of the row, hence "new" in the
  // fourth place.
  click("Command2");
  EXPECT_TRUE(SameBytes(
      file(), BookPageOf("one") + BookPageBytes({{"", "", "", "new", ""}}) + BookPageOf("three")));
}

TEST_F(UnreadablePage, SearchWhoseReadFailsSaysSoAndDoesNotClaimToBeDone) {
  open(kPages);
  reads_.emplace(records::os::Call::Read, EIO);
  // Page 3 holds the word, so a search that could read would find it. The driver has an answer for
  // one dialog only.
  DialogDriver driver({DialogDriver::Type(QStringLiteral("three"))},
                      [this] { return pageNumber(); });
  choose("miHled");
  reads_.reset();
  ASSERT_EQ(driver.seen.size(), 1u) << "asked, then neither a hit nor the end";
  ASSERT_EQ(boxes_.texts().size(), 1);
  EXPECT_TRUE(boxes_.texts()[0].contains(QStringLiteral("chyba vstupu/výstupu")));
  EXPECT_EQ(pageNumber(), "1");
  EXPECT_EQ(box(5), QStringLiteral("one"));
}

TEST_F(UnreadablePage, BoxOutsideTheRecordWritesNothingOverIt) {
  records::DiskPage page;
  testing_support::SetCell(page, 0, 0, QStringLiteral("first"));
  // One page object serves for both records, so the first record's bytes are taken before the cell
  // is overwritten for the second.
  QByteArray pages = page.bytes();
  testing_support::SetCell(page, 0, 0, QStringLiteral("second"));
  pages += page.bytes();
  openScreen<screens::Disk>(QStringLiteral("Disk.dat"), pages);
  reads_.emplace(records::os::Call::Read, EIO);
  click("Command2");
  reads_.reset();
  ASSERT_TRUE(pageUnreadable());
  // Page 2 is still unreadable here. Typing into box 1 and then leaving the page must not put an
  // empty record over "second".
  type(1, QStringLiteral("7"));
  click("Command1");
  EXPECT_TRUE(SameBytes(file(), pages));
}

}  // namespace
}  // namespace screens_test
