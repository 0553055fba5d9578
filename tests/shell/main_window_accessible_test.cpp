// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears on the main window, read through Qt's accessibility interface.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>

#include "forms/form_registry.h"
#include "lending/return_date_watch.h"
#include "shell/catalogue_desk.h"
#include "shell/instructions_window.h"
#include "shell/letter_card.h"
#include "shell/main_window.h"
#include "shell/section_chooser.h"
#include "tests/support/accessible_tree.h"
#include "tests/support/fake_system.h"
#include "tests/support/temp_data_dir.h"

namespace {

// What a check of the return dates tells the main window.
void TellDue(bool anyDue) {
  // Sends the signal in the name of the watch that belongs to the loaded main window, so a test
  // can set either answer without loan files or a particular date. The main window must be loaded
  // first.
  emit forms::Find<shell::MainWindow>()->findChild<lending::ReturnDateWatch*>()->returnDatesChecked(
      anyDue);
}

class MainWindowAccessible : public ::testing::Test {
 protected:
  testing_support::FakeSystem system_{testing_support::kScreen640x480};

  void SetUp() override {
    window_ = &forms::Load<shell::MainWindow>(desk_);
    // Gathered once for each test. The interfaces belong to the window's widgets, so the pointers
    // must not be used after the window is unloaded.
    controls_ = testing_support::AccessibleControls(window_);
  }
  void TearDown() override {
    forms::Unload<shell::MainWindow>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  QString nameOf(const char* control) {
    // Looking up an unknown name puts a null entry into the map. It is turned into a readable
    // text, so a missing control fails the comparison with a clear message.
    QAccessibleInterface* node = controls_[control];
    return node != nullptr ? node->text(QAccessible::Name) : QStringLiteral("(not in the tree)");
  }

  testing_support::TempDataDir dataDir_;
  shell::CatalogueDesk desk_{dataDir_.files()};
  shell::MainWindow* window_ = nullptr;
  std::map<QString, QAccessibleInterface*> controls_;
};

TEST_F(MainWindowAccessible, ButtonsAreCalledByTheirSectionsAndEveryControlHasAName) {
  const std::pair<const char*, const char*> buttons[] = {
      {"Command1", "Knihovna"}, {"Command2", "Videokazety"}, {"Command3", "Audiokazety"},
      {"Command4", "CD"},       {"Command5", "Diskety"},     {"Command6", "Poznámky"},
      {"Command7", "Půjčovna"},
  };
  for (const auto& [button, section] : buttons) {
    EXPECT_EQ(nameOf(button), QString::fromUtf8(section));
    // nameOf() copes with a missing control, but the role below is read through the pointer
    // itself.
    ASSERT_NE(controls_[button], nullptr);
    EXPECT_EQ(controls_[button]->role(), QAccessible::Button);
  }
  // Catches controls that the table above does not list; a failure prints the names of those left
  // without one.
  EXPECT_EQ(testing_support::NamelessControls(window_), QStringList{});
  EXPECT_EQ(nameOf("Picture1"), "Police s knihami, kazetami, CD a disketami");
  // The box's text is its value, with the leading space kept, whereas the button beside it is
  // named without that space.
  EXPECT_EQ(controls_["Text2"]->text(QAccessible::Value), " Knihovna") << "a section box's text";
  EXPECT_EQ(controls_["Picture1"]->role(), QAccessible::Graphic);
}

TEST_F(MainWindowAccessible, LendingIndicatorSaysByItsNameWhetherALoanIsOverdue) {
  EXPECT_EQ(nameOf("Text8"), "Výpůjčky v termínu");
  TellDue(true);
  // The timer is fired by hand, so the test waits for no real second. After one report it is fired
  // twice because the indicator changes colour at each tick, and the name must be the same in both
  // colours.
  window_->timer("Timer1").fire();
  EXPECT_EQ(nameOf("Text8"), "Výpůjčka po termínu");
  window_->timer("Timer1").fire();
  EXPECT_EQ(nameOf("Text8"), "Výpůjčka po termínu") << "whichever colour it blinks";
  TellDue(false);
  window_->timer("Timer1").fire();
  EXPECT_EQ(nameOf("Text8"), "Výpůjčky v termínu");
}

TEST_F(MainWindowAccessible, EveryControlOfTheChooserAndTheHelpWindowsHasAName) {
  // The trace adds the form's name to a failure, since the same check serves three windows.
  auto check = [](forms::Form& window) {
    SCOPED_TRACE(window.formName().toStdString());
    EXPECT_EQ(testing_support::NamelessControls(&window), QStringList{});
  };
  shell::SectionChooser& chooser = forms::ShowModeless<shell::SectionChooser>(desk_);
  check(chooser);
  EXPECT_EQ(chooser.button("Command2").accessibleName(), "Otevřít oddíl 2");
  chooser.textBox("Text2").setText(" Próza");
  // The tree is read again after the box's text has changed. The name takes up the section's title
  // without its leading space: " Próza" gives "Otevřít oddíl 2: Próza".
  EXPECT_EQ(testing_support::AccessibleControls(&chooser)["Command2"]->text(QAccessible::Name),
            "Otevřít oddíl 2: Próza")
      << "the button is called by the section it opens";
  forms::Unload<shell::SectionChooser>();
  check(forms::Load<shell::InstructionsWindow>(dataDir_.folder()));
  forms::Unload<shell::InstructionsWindow>();
  check(forms::Load<shell::LetterCard>());
  forms::Unload<shell::LetterCard>();
  // Carries out deletions still waiting from the three windows before the test ends.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
