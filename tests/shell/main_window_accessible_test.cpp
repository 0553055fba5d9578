// What a screen reader hears on the main window, read through Qt's accessibility interface.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>

#include "forms/form_registry.h"
#include "forms/screen.h"
#include "shell/overdue_flag.h"
#include "shell/tamvero.h"
#include "tests/support/temp_data_dir.h"

namespace {

// Every control of the window in the accessibility tree, by its control name: its role and name.
void Collect(QAccessibleInterface* node, std::map<QString, QAccessibleInterface*>& controls) {
  for (int i = 0; i < node->childCount(); ++i) {
    QAccessibleInterface* child = node->child(i);
    if (child == nullptr) continue;
    if (child->object() != nullptr && !child->object()->objectName().isEmpty())
      controls[child->object()->objectName()] = child;
    Collect(child, controls);
  }
}

class MainWindowAccessible : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::SetScreenSizeTwips({9600, 7200});
    shell::overdueFlag = 0;
    window_ = &forms::Load<shell::Tamvero>();
    Collect(QAccessible::queryAccessibleInterface(window_), controls_);
  }
  void TearDown() override {
    forms::Unload<shell::Tamvero>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    forms::SetScreenSizeTwips({});
    shell::overdueFlag = 0;
  }
  QString nameOf(const char* control) {
    QAccessibleInterface* node = controls_[control];
    return node != nullptr ? node->text(QAccessible::Name) : QStringLiteral("(not in the tree)");
  }

  testing_support::TempDataDir dataDir_;
  shell::Tamvero* window_ = nullptr;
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
    ASSERT_NE(controls_[button], nullptr);
    EXPECT_EQ(controls_[button]->role(), QAccessible::Button);
  }
  for (const char* control : {"Frame2", "Text1", "Label2", "Text2", "Text3", "Text4", "Text5",
                              "Text6", "Text7", "Text9", "Text8", "Picture1", "Image1"})
    EXPECT_FALSE(nameOf(control).trimmed().isEmpty()) << control << " has no name";
  EXPECT_EQ(controls_["Text2"]->text(QAccessible::Value), " Knihovna") << "a section box's text";
  EXPECT_EQ(controls_["Picture1"]->role(), QAccessible::Graphic);
}

TEST_F(MainWindowAccessible, LendingIndicatorSaysByItsNameWhetherALoanIsOverdue) {
  EXPECT_EQ(nameOf("Text8"), "Výpůjčky v termínu");
  shell::overdueFlag = 1;
  window_->timer("Timer1").fire();
  EXPECT_EQ(nameOf("Text8"), "Výpůjčka po termínu");
  window_->timer("Timer1").fire();
  EXPECT_EQ(nameOf("Text8"), "Výpůjčka po termínu") << "whichever colour it blinks";
  shell::overdueFlag = 0;
  window_->timer("Timer1").fire();
  EXPECT_EQ(nameOf("Text8"), "Výpůjčky v termínu");
}

}  // namespace
