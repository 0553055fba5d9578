// SPDX-License-Identifier: GPL-3.0-or-later
// A book section whose file may only be read says "jen pro čtení" in its title before anything
// is typed: its boxes take no typing, "Přidej" and "Smaž " are refused at once with the reason,
// and the file keeps every byte. A file that another program cuts short under an open screen
// is reported when the page is left, the edit stays, and the page goes behind the new last one.
#include <sys/stat.h>

#include "tests/screens/screen_fixture.h"
#include "tests/support/file_limits.h"
#include "tests/support/message_boxes.h"

namespace screens_test {
namespace {

class ReadOnlyScreen : public BookScreenTest {
 protected:
  testing_support::MessageBoxes boxes_;
};

TEST_F(ReadOnlyScreen, FileWithoutWritePermissionTakesNoTyping) {
  testing_support::PermissionBitsEnforced enforced;
  if (!enforced.active()) GTEST_SKIP() << enforced.why();
  const QByteArray pages = BookPageOf("one") + BookPageOf("two");
  dir_.write(QStringLiteral("kniho1.dat"), pages);
  ASSERT_EQ(::chmod(QFile::encodeName(dir_.filePath("kniho1.dat")).constData(), 0444), 0);

  open();
  const QString reason =
      QStringLiteral("Soubor „kniho1.dat“ nelze zapsat: chybí oprávnění k zápisu (kód 13).");
  ASSERT_EQ(boxes_.texts(), QStringList{reason});
  EXPECT_EQ(screen_->windowTitle(), QStringLiteral("Obor1  (jen pro čtení)"));
  type(5, QStringLiteral("x"));
  type(6, QStringLiteral("y"));
  EXPECT_EQ(box(5), QStringLiteral("one"));
  EXPECT_EQ(box(6), QString());
  EXPECT_FALSE(pageChanged());
  choose("miPri");
  EXPECT_EQ(boxes_.texts().last(),
            reason + QStringLiteral("\n\nKatalog je otevřen jen pro čtení: stránky nelze přidávat "
                                    "ani mazat."));
  EXPECT_EQ(pageNumber(), "1") << "no new page to type into";
  choose("miStr");
  EXPECT_EQ(boxes_.texts().size(), 3);
  EXPECT_EQ(box(5), QStringLiteral("one")) << "the page is not blanked";
  click("Command4");
  EXPECT_EQ(box(5), QStringLiteral("two"));
  screen_->close();
  EXPECT_EQ(forms::Find<Section1>(), nullptr);
  EXPECT_EQ(boxes_.texts().size(), 3);
  EXPECT_TRUE(SameBytes(file(), pages));
  ::chmod(QFile::encodeName(dir_.filePath("kniho1.dat")).constData(), 0644);
}

TEST_F(ReadOnlyScreen, FileCutShortUnderTheScreenKeepsTheEditAndLeavesNoGap) {
  QByteArray pages;
  for (const char* author : {"a", "b", "c", "d", "e", "f", "g", "h"}) pages += BookPageOf(author);
  open(pages);
  click("Command4");
  ASSERT_EQ(pageNumber(), "8");
  dir_.write(QStringLiteral("kniho1.dat"), pages.left(5 * 720));  // another program cuts it
  type(5, QStringLiteral("!"));
  click("Command1");
  ASSERT_EQ(boxes_.texts(),
            QStringList{QStringLiteral("Soubor „kniho1.dat“ mezitím změnil jiný program: místo 8 "
                                       "záznamů jich má teď 5. Nic se nezapsalo; program počítá s "
                                       "novým počtem.")});
  EXPECT_EQ(box(5), QStringLiteral("!h")) << "the edit stays";
  EXPECT_EQ(pageNumber(), "6") << "the page goes behind the new last page";
  EXPECT_TRUE(SameBytes(file(), pages.left(5 * 720)));
  click("Command1");
  EXPECT_EQ(pageNumber(), "5");
  EXPECT_TRUE(SameBytes(file(), pages.left(5 * 720) + BookPageOf("!h")));
}

TEST_F(ReadOnlyScreen, NewPageStaysNewWhenAnotherProgramAddsOne) {
  open(BookPageOf("a") + BookPageOf("b"));
  choose("miPri");
  ASSERT_EQ(pageNumber(), "3");
  type(5, QStringLiteral("mine"));
  dir_.write(QStringLiteral("kniho1.dat"), BookPageOf("a") + BookPageOf("b") + BookPageOf("other"));
  click("Command2");
  ASSERT_EQ(boxes_.texts().size(), 1);
  EXPECT_EQ(pageNumber(), "4") << "behind the page the other program added";
  click("Command2");
  EXPECT_TRUE(SameBytes(file(), BookPageOf("a") + BookPageOf("b") + BookPageOf("other") +
                                    BookPageBytes({{"", "", "", "mine", ""}})));
}

}  // namespace
}  // namespace screens_test
