// SPDX-License-Identifier: GPL-3.0-or-later
// A page screen worked by keys alone: Enter presses the focused button, F10 opens the menus and
// reaches the commands of the menu bar, Escape goes back to where the focus was.
#include <QMenu>
#include <QMenuBar>

#include "tests/screens/dialog_driver.h"
#include "tests/screens/screen_fixture.h"

namespace screens_test {
namespace {

TEST_F(BookScreenTest, EnterPressesTheFocusedButtonAsSpaceDoes) {
  open(BookPageOf("Čapek") + BookPageOf("Hašek") + BookPageOf("Němcová"));
  QWidget* next = screen_->button("Command2").widget();
  next->setFocus();
  QTest::keyClick(next, Qt::Key_Return);
  EXPECT_EQ(pageNumber(), "2") << "Return";
  next->setFocus();
  QTest::keyClick(next, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(pageNumber(), "3") << "Enter of the keypad";
  next->setFocus();
  QTest::keyClick(next, Qt::Key_Space);
  EXPECT_EQ(pageNumber(), "3") << "Space, on the last page";
}

TEST_F(BookScreenTest, F10OpensTheFirstMenuAndLeadsToTheSearchCommand) {
  open(BookPageOf("Čapek"));
  QWidget* box = textBox(15).widget();
  box->setFocus();
  QTest::keyClick(box, Qt::Key_F10);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->title(), "Stránky");

  // Escape closes the menu and then leaves the menu bar.
  QTest::keyClick(menu, Qt::Key_Escape);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  QTest::keyClick(screen_->menuBar(), Qt::Key_Escape);
  EXPECT_TRUE(box->hasFocus());

  // Right goes on to " Hledej text", a command of the bar itself; Enter starts it, with the focus
  // back in the box.
  QTest::keyClick(box, Qt::Key_F10);
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
  EXPECT_EQ(screen_->menuBar()->activeAction(), screen_->menuItem("miHled").action());
  DialogDriver driver({DialogDriver::Press("Command2")}, [this] { return pageNumber(); });
  QTest::keyClick(screen_->menuBar(), Qt::Key_Return);
  EXPECT_EQ(driver.seen.size(), 1u) << "the search asked for its text";
  EXPECT_EQ(screen_->focusWidget(), box);
}

}  // namespace
}  // namespace screens_test
