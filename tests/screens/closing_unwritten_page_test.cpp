// SPDX-License-Identifier: GPL-3.0-or-later
// Closing a book section whose changed page cannot be written: the user keeps the window open to
// try again, or closes it and gives the page up.
#include <optional>

#include "tests/screens/screen_fixture.h"
#include "tests/support/file_limits.h"
#include "tests/support/message_boxes.h"

namespace screens_test {
namespace {

const QByteArray kBefore = BookPageOf("one") + BookPageOf("two");

class ClosingUnwrittenPage : public BookScreenTest {
 protected:
  void TearDown() override {
    boxes_.giveUpUnwrittenChanges(true);
    BookScreenTest::TearDown();
  }
  // A third page is added and typed into while the file cannot grow; then the window is closed.
  void closeWithAnUnwritablePage() {
    open(kBefore);
    screen_->menuItem("miPri").click();
    limit_.emplace(kBefore.size());
    ASSERT_TRUE(limit_->isSet());
    type(5, QStringLiteral("Němcová"));
    screen_->close();
    ASSERT_EQ(boxes_.texts().size(), 2) << "the failure, then the question";
    EXPECT_TRUE(boxes_.texts()[0].contains(QStringLiteral("kniho1.dat")));
    EXPECT_EQ(boxes_.texts()[1],
              QStringLiteral("Změny na stránce 3 se nepodařilo zapsat do souboru „kniho1.dat“.\n\n"
                             "Okno může zůstat otevřené, abyste zápis zkusili znovu, nebo se "
                             "zavře a tyto změny se zahodí."));
  }

  testing_support::MessageBoxes boxes_;
  std::optional<testing_support::FileSizeLimit> limit_;
};

TEST_F(ClosingUnwrittenPage, KeepingItOpenKeepsTheTypingAndTheNextCloseWritesThePage) {
  closeWithAnUnwritablePage();
  EXPECT_EQ(forms::Find<Section1>(), screen_);
  EXPECT_TRUE(screen_->isVisible());
  EXPECT_EQ(box(5), QStringLiteral("Němcová"));
  EXPECT_EQ(pageNumber(), "3");
  EXPECT_TRUE(SameBytes(file(), kBefore));

  limit_.reset();
  screen_->close();
  EXPECT_EQ(forms::Find<Section1>(), nullptr);
  EXPECT_EQ(boxes_.texts().size(), 2);
  EXPECT_TRUE(SameBytes(file(), kBefore + BookPageBytes({{"", "", "", "Němcová", ""}})));
}

TEST_F(ClosingUnwrittenPage, GivingUpClosesTheWindowAndLeavesTheFileAsItWas) {
  boxes_.giveUpUnwrittenChanges(true);
  closeWithAnUnwritablePage();
  EXPECT_EQ(forms::Find<Section1>(), nullptr);
  EXPECT_EQ(boxes_.texts().size(), 2) << "closing tries no further write";
  limit_.reset();
  EXPECT_TRUE(SameBytes(file(), kBefore));
}

}  // namespace
}  // namespace screens_test
