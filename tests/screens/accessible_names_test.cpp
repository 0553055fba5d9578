// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears on the page screens: every box by its field, every control by a
// name, read through Qt's accessibility interface.
#include "screens/audio.h"
#include "screens/cd.h"
#include "screens/disk.h"
#include "screens/search_dialog.h"
#include "screens/video.h"
#include "tests/screens/screen_fixture.h"
#include "tests/support/accessible_tree.h"

namespace screens_test {
namespace {

using testing_support::AccessibleControls;
using testing_support::NamelessControls;

// Opens screens and inspects the names their controls give to assistive tools. One test compares
// exact names for a sample of the book grid and its paging buttons; the other goes through nine
// page screens and the search dialog and demands only that no control is nameless. The grid has
// five boxes to a row, starting at Text2: Text15 is 13 boxes further on, which makes it the fourth
// box of row 3, the author.
TEST_F(BookScreenTest, GridBoxesAreCalledByColumnAndRowAndPagingButtonsByWhatTheyDo) {
  auto& screen = open();
  auto controls = AccessibleControls(&screen);
  const std::pair<const char*, const char*> names[] = {
      {"Text2", "Pořadové číslo, řádek 1"}, {"Text15", "Autor, řádek 3"},
      {"Text51", "Název knihy, řádek 10"},  {"Command3", "První stránka"},
      {"Command1", "Předchozí stránka"},    {"Command2", "Další stránka"},
      {"Command4", "Poslední stránka"},
  };
  for (const auto& [control, name] : names) {
    // A control missing from the tree ends the test here, before the next line would use its null
    // pointer.
    ASSERT_NE(controls[control], nullptr) << control;
    EXPECT_EQ(controls[control]->text(QAccessible::Name), QString::fromUtf8(name));
  }
}

class EveryScreen : public ScreenTest {};

TEST_F(EveryScreen, EveryControlHasAName) {
  // These are functions, not open screens, so each screen is created only when its turn comes and
  // is closed before the next.
  const std::function<QWidget*()> screens[] = {
      [this] { return &openScreen<screens::Obor<1>>("kniho1.dat"); },
      [this] { return &openScreen<screens::Obor<2>>("Kniho2.dat"); },
      [this] { return &openScreen<screens::Obor<3>>("Kniho3.dat"); },
      [this] { return &openScreen<screens::Obor<4>>("Kniho4.dat"); },
      [this] { return &openScreen<screens::Obor<5>>("Kniho5.dat"); },
      [this] { return &openScreen<screens::Video>("Video.dat"); },
      [this] { return &openScreen<screens::Audio>("Audio.dat"); },
      [this] { return &openScreen<screens::CD>("CD.dat"); },
      [this] { return &openScreen<screens::Disk>("Disk.dat"); },
  };
  for (const auto& openOne : screens) {
    QWidget* screen = openOne();
    SCOPED_TRACE(screen->objectName().toStdString());
    // Comparing with an empty list, instead of asking whether it is empty, makes a failure print
    // the controls concerned.
    EXPECT_EQ(NamelessControls(screen), QStringList{});
    closeScreen();
  }
  screens::Hled& search = forms::Load<screens::Hled>();
  EXPECT_EQ(NamelessControls(&search), QStringList{}) << "the search dialog";
  // The dialog is loaded directly, not through openScreen(), so it is also unloaded by hand.
  forms::Unload<screens::Hled>();
}

}  // namespace
}  // namespace screens_test
