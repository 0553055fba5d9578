// SPDX-License-Identifier: GPL-3.0-or-later
// What sets the five book sections apart: their files, names, windows and the second section's
// multi-line title.
#include <QKeyEvent>
#include <QMenuBar>
#include <QPlainTextEdit>

#include "tests/screens/screen_fixture.h"
#include "tests/support/fake_system.h"

namespace screens_test {
namespace {

// The labels are named for each section because the same name means different things: Label9 shows
// the page count in section 1 but the word after it in the others.
struct SectionCase {
  int section;
  const char* file;
  const char* caption;
  const char* countLabel;
  const char* wordLabel;
};

class EverySection : public ::testing::TestWithParam<SectionCase> {
 protected:
  // Declared first, so it is in place before the desk and screen are made and goes after them.
  testing_support::FakeSystem system_;

  // The screen was loaded on desk_, so it is closed and its pending deletion carried out while
  // desk_ and dir_ still exist.
  void TearDown() override {
    if (screen_ != nullptr) screen_->close();
    FlushDeletes();
  }
  testing_support::TempDataDir dir_;
  screens::Desk desk_{dir_.files()};
  screens::BookSectionScreen* screen_ = nullptr;
};

TEST_P(EverySection, KeepsItsPagesInItsOwnFile) {
  const SectionCase& c = GetParam();
  screen_ = &screens::LoadBookSection(desk_, c.section);
  EXPECT_EQ(screen_->windowTitle(), QString::fromLatin1(c.caption));
  screen_->textBox("Text5").setText(QStringLiteral("Erben"));
  screen_->button("Command2").click();
  EXPECT_EQ(dir_.read(QString::fromLatin1(c.file)), BookPageBytes({{"", "", "", "Erben", ""}}));
  // Adds a second page, so the count becomes 2 and the word takes the Czech form for two.
  screen_->menuItem("miPri").click();
  EXPECT_EQ(screen_->label(c.countLabel).caption(), "2");
  EXPECT_EQ(screen_->label(c.wordLabel).caption(), QStringLiteral("stránky."));
  // The screen is 12000 twips wide here; a window of 9000 would stand at 1500.
  EXPECT_DOUBLE_EQ(screen_->leftTwips(), (12000 - screen_->widthTwips()) / 2) << "centred";
}

// File names are spelled exactly, as kniho1.dat alone begins with a small letter, and section 4's
// caption is only blanks.
INSTANTIATE_TEST_SUITE_P(
    Sections, EverySection,
    ::testing::Values(SectionCase{1, "kniho1.dat", "Obor1", "Label9", "Label10"},
                      SectionCase{2, "Kniho2.dat", "Obor2", "Label8", "Label9"},
                      SectionCase{3, "Kniho3.dat", "Obor3", "Label8", "Label9"},
                      SectionCase{4, "Kniho4.dat", "         ", "Label8", "Label9"},
                      SectionCase{5, "Kniho5.dat", "Obor5", "Label8", "Label9"}));

// Borrows the members and teardown only. Its tests use TEST_F and have no parameter, so they must
// not call GetParam().
class SecondSection : public EverySection {};

TEST_F(SecondSection, FirstTitleTakesLineBreaksAndComesAfterThePagingButtons) {
  screen_ = &screens::LoadBookSection(desk_, 2);
  screen_->showModeless();
  QApplication::setActiveWindow(screen_);
  QWidget* title = screen_->textBox("Text6").widget();
  ASSERT_TRUE(screen_->textBox("Text6").isMultiLine());
  TypeInto(title, QStringLiteral("Kytice"));
  QTest::keyClick(title, Qt::Key_Return);
  TypeInto(title, QStringLiteral("z pověstí"));
  screen_->button("Command2").click();
  // The Return key is stored as CR LF, and the box shows the same text after the write.
  EXPECT_EQ(dir_.read(QStringLiteral("Kniho2.dat")),
            BookPageBytes({{"", "", "", "", "Kytice\r\nz pověstí"}}));
  EXPECT_EQ(screen_->textBox("Text6").text(), QStringLiteral("Kytice\r\nz pověstí"));

  EXPECT_EQ(screen_->button("Command2").widget()->nextInFocusChain(), title);
  EXPECT_EQ(screen_->textBox("Text51").widget()->nextInFocusChain(),
            screen_->button("Command1").widget());
  EXPECT_EQ(screen_->menuItem("miHled").caption(), QStringLiteral("&Hledej text"));
}

}  // namespace
}  // namespace screens_test
