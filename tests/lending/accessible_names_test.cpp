// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears on the lending register and the notebook.
#include "lending/notebook.h"
#include "tests/lending/register_fixture.h"
#include "tests/support/accessible_tree.h"

namespace lending_test {
namespace {

using testing_support::AccessibleControls;
using testing_support::NamelessControls;

// The first check covers every control; the ones after it pin the wording, with the number that
// tells one title line from another.
TEST_F(RegisterTest, EveryControlOfTheRegisterAndTheNotebookHasAName) {
  auto& reg = open();
  EXPECT_EQ(NamelessControls(&reg), QStringList{});
  auto controls = AccessibleControls(&reg);
  // Checked first, as asking a missing control for its text would crash the test.
  ASSERT_NE(controls["Text3"], nullptr);
  EXPECT_EQ(controls["Text3"]->text(QAccessible::Name), "Termín vrácení");
  ASSERT_NE(controls["Text4"], nullptr);
  EXPECT_EQ(controls["Text4"]->text(QAccessible::Name), "Vypůjčený titul 1");
  // The picture's name carries its meaning, so it depends on no loan being due here.
  EXPECT_EQ(controls["Picture1"]->text(QAccessible::Name), "Veselý obličej: nic po termínu");
  closeScreen();

  auto& notes = openScreen<lending::Notebook>(QStringLiteral("zapis.dat"));
  EXPECT_EQ(NamelessControls(&notes), QStringList{});
}

}  // namespace
}  // namespace lending_test
