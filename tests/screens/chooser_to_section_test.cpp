// SPDX-License-Identifier: GPL-3.0-or-later
// The chooser opens each section modally over itself, and the section shows the chooser's name.
#include <QTimer>

#include "shell/catalogue_desk.h"
#include "shell/section_chooser.h"
#include "tests/screens/screen_fixture.h"
#include "tests/support/fake_system.h"

namespace screens_test {
namespace {

class ChooserToSection : public ::testing::Test {
 protected:
  testing_support::FakeSystem system_;

  void SetUp() override { chooser_ = &forms::ShowModeless<shell::SectionChooser>(desk_); }
  void TearDown() override {
    forms::Unload<shell::SectionChooser>();
    FlushDeletes();
  }
  // Clicks the chooser's button for section 2 and returns the title the section showed.
  QString openSecondSection() {
    QString title;
    QTimer::singleShot(0, [&title] {
      auto* section = forms::Find<screens::Obor<2>>();
      ASSERT_NE(section, nullptr);
      EXPECT_TRUE(section->isShownModally());
      title = section->textBox("Text1").text();
      section->close();
    });
    chooser_->button("Command2").click();
    EXPECT_EQ(forms::Find<screens::Obor<2>>(), nullptr) << "closed before the click returned";
    return title;
  }

  testing_support::TempDataDir dir_;
  shell::CatalogueDesk desk_{dir_.files()};
  shell::SectionChooser* chooser_ = nullptr;
};

TEST_F(ChooserToSection, SectionShowsTheChoosersCurrentName) {
  chooser_->textBox("Text2").setText(QStringLiteral("Poezie"));
  EXPECT_EQ(openSecondSection(), "Poezie");
  chooser_->textBox("Text2").setText(QStringLiteral("Lyrika"));
  EXPECT_EQ(openSecondSection(), "Lyrika");
  EXPECT_EQ(dir_.read(QStringLiteral("Kniho2.dat")), QByteArray())
      << "the name is kept by the chooser, not in the section's file";
}

}  // namespace
}  // namespace screens_test
