// SPDX-License-Identifier: GPL-3.0-or-later
// Windows built from their tables: geometry in twips, stacking, tab order, fonts and menus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QTest>

#include "forms/fonts.h"
#include "forms/form.h"
#include "tests/support/fake_system.h"
#include "tests/support/tab_order.h"

namespace {

using forms::Kind;

// Builds one window from constant tables (form, controls, menu lines, tab order) and checks the
// widgets that come out of them. The tests look controls up by their table names and compare
// geometry, stacking, focus, captions and events with what the tables say. Sizes there are in
// twips, 15 to a pixel, so 6000 by 4500 gives a client area of 400 by 300. The font tests need no
// form and ask MakeFont directly.
constexpr forms::FormLayout kLayout{
    .name = "Layout", .caption = "  Rozvržení", .rect = {300, 450, 6000, 4500}, .back = "#FFE0C0"};
// Label1 comes after Text1 and overlaps it (240 to 735 against 120 to 675 down the frame). The
// stacking test depends on this: by table order alone the label would lie on top.
constexpr forms::ControlLayout kControls[] = {
    {.kind = Kind::Frame, .name = "Frame1", .rect = {150, 150, 3000, 1500}},
    {.kind = Kind::TextBox, .name = "Text1", .rect = {120, 120, 2400, 555}, .container = "Frame1"},
    {.kind = Kind::Label,
     .name = "Label1",
     .rect = {120, 240, 2400, 495},
     .back = "#800080",
     .container = "Frame1"},
    {.kind = Kind::TextBox, .name = "Text2", .rect = {150, 1800, 1500, 285}, .tabStop = false},
    {.kind = Kind::CommandButton, .name = "Command1", .rect = {1800, 1800, 900, 300}},
    {.kind = Kind::CommandButton, .name = "Command2", .rect = {2700, 1800, 900, 300}},
    {.kind = Kind::Label,
     .name = "Badge",
     .rect = {3600, 150, 375, 375},
     .caption = "abgdef",
     .font = {"Symbol", 13.5}},
    {.kind = Kind::Timer, .name = "Timer1", .interval = 1000},
};
// The number is the level: 0 stands in the bar, 1 in the menu opened above it. A caption of "-"
// makes a separator, and miHled, at level 0 with no lines under it, is a command in the bar
// itself.
constexpr forms::MenuLine kMenus[] = {
    {"meStr", "Stránky", 0}, {"miPri", "Přidej", 1},        {"miLine", "-", 1},
    {"miStr", "Smaž ", 1},   {"miHled", "&Hledej text", 0},
};
// Text2 is left out, in step with its tabStop of false. The order is a ring, so Tab on Command1
// comes round to Command2.
constexpr auto kTabOrder = forms::TabOrderIn(kControls, {"Command2", "Text1", "Command1"});

class Layout : public ::testing::Test {
 protected:
  // Made anew for each test, so a resize or a handler set in one does not reach the next.
  forms::Form form_{kLayout, kControls, kMenus, kTabOrder};
};

TEST_F(Layout, ControlsStandWhereTheirTwipsSayInsideTheirContainer) {
  EXPECT_EQ(form_.control("Frame1").widget()->geometry(), QRect(10, 10, 200, 100));
  EXPECT_EQ(form_.control("Text1").widget()->parentWidget(), form_.control("Frame1").widget());
  // Counted from the frame's corner, not the window's: 120 / 15 = 8, 2400 / 15 = 160, 555 / 15 =
  // 37.
  EXPECT_EQ(form_.control("Text1").widget()->geometry(), QRect(8, 8, 160, 37));
  // The menu bar's height is added to the window and takes nothing from the 300 pixels of the
  // layout.
  EXPECT_EQ(form_.clientArea()->size(), QSize(400, 300));
  EXPECT_EQ(form_.clientArea()->y(), form_.menuBar()->height())
      << "the client area lies below the menu";
  EXPECT_GT(form_.menuBar()->height(), 0);
  // A larger window must not move or stretch its controls: Command2 stays at 2700 / 15 = 180, 1800
  // / 15 = 120.
  form_.resize(700, 600);
  EXPECT_EQ(form_.control("Command2").widget()->geometry(), QRect(180, 120, 60, 20));
}

TEST_F(Layout, GraphicalControlsLieBeneathWindowedOnes) {
  QWidget* frame = form_.control("Frame1").widget();
  const QObjectList& stack = frame->children();  // bottom first
  EXPECT_LT(stack.indexOf(form_.control("Label1").widget()),
            stack.indexOf(form_.control("Text1").widget()));
}

TEST_F(Layout, TabVisitsTheListedOrderAndSkipsBoxesWithoutTabStop) {
  EXPECT_EQ(testing_support::TabVisits(form_, "Command2", 3),
            (QStringList{"Text1", "Command1", "Command2"}));
  EXPECT_EQ(form_.control("Text2").widget()->focusPolicy(), Qt::ClickFocus);
}

TEST_F(Layout, SymbolFontLabelShowsGreekLetters) {
  auto* label = static_cast<QLabel*>(form_.control("Badge").widget());
  // The widget shows the Greek letters, while caption() below still gives the Latin ones of the
  // table, so code that reads a caption back gets what was set.
  EXPECT_EQ(label->text(), QStringLiteral("αβγδεφ"));
  EXPECT_EQ(form_.label("Badge").caption(), QStringLiteral("abgdef"));
}

TEST_F(Layout, MenusHoldItemsSeparatorsAndTopLevelCommands) {
  EXPECT_EQ(form_.menuItem("meStr").caption(), QStringLiteral("Stránky"));
  EXPECT_TRUE(form_.menuItem("miLine").isSeparator());
  EXPECT_EQ(form_.menuItem("miStr").caption(), QStringLiteral("Smaž "));
  int searches = 0;
  form_.menuItem("miHled").onClick = [&searches] { ++searches; };
  EXPECT_TRUE(form_.menuBar()->actions().contains(form_.menuItem("miHled").action()));
  form_.menuItem("miHled").click();
  EXPECT_EQ(searches, 1);
}

TEST_F(Layout, TimerRaisesItsEventEveryInterval) {
  forms::Timer& timer = form_.timer("Timer1");
  EXPECT_EQ(timer.interval(), 1000);
  EXPECT_TRUE(timer.isEnabled());
  int ticks = 0;
  timer.onTimer = [&ticks] { ++ticks; };
  // Raises the event at once, so the test need not wait out the 1000 ms.
  timer.fire();
  EXPECT_EQ(ticks, 1);
}

TEST_F(Layout, CentringKeepsFractionsOfATwip) {
  // Must stand before centerOnScreen, which is to see this screen: 640 by 480 pixels are 9600 by
  // 7200 twips. A width of 6015 would give a left edge of 1792.5, and that half has to survive.
  testing_support::FakeSystem system(testing_support::kScreen640x480);
  const double width = form_.widthTwips();
  const double height = form_.heightTwips();
  form_.centerOnScreen();
  EXPECT_DOUBLE_EQ(form_.leftTwips(), (9600 - width) / 2);
  EXPECT_DOUBLE_EQ(form_.topTwips(), (7200 - height) / 2);
}

TEST(Fonts, NamedFontsMapToInstalledFamilies) {
  EXPECT_EQ(forms::MakeFont({"Courier New", 24}).family(), QStringLiteral("Liberation Mono"));
  // Points become pixels at 96 to the inch: 24 * 96 / 72 = 32, and 12 points below give 16.
  EXPECT_EQ(forms::MakeFont({"Courier New", 24}).pixelSize(), 32);
  const QFont sans = forms::MakeFont({"MS Sans Serif", 12, true});
  EXPECT_EQ(sans.family(), QStringLiteral("Liberation Sans")) << "boxes: narrow letters";
  EXPECT_EQ(sans.pixelSize(), 16);
  EXPECT_TRUE(sans.bold());
  EXPECT_TRUE(QFontInfo(sans).exactMatch()) << "the font package is installed";
  const QFont caption = forms::MakeFont({"MS Sans Serif", 12, true}, forms::Kind::Label);
  EXPECT_EQ(caption.family(), QStringLiteral("DejaVu Sans")) << "labels: wide blanks";
  EXPECT_TRUE(QFontInfo(caption).exactMatch());
}

// A field's full width of ordinary Czech text is seen whole in its box: the text is no wider
// than the box less its frame and margins.
TEST(Fonts, AFullFieldOfTextFitsItsBox) {
  struct Case {
    const char* text;
    int boxTwips;
    forms::FontChoice font;
  };
  const Case cases[] = {
      {"Alexandr Solženicyn Nový", 2175, {}},                           // book author, 24
      {"Osudy dobrého vojáka Švejka 1.", 3015, {}},                     // book title, 30
      {"Vesničko má středisková 1985", 2655, {}},                       // video title, 28
      {"Spirituál kvintet 1972", 2415, {"MS Sans Serif", 9.75, true}},  // cassette author, 22
      {"Bratříčku, zavírej vrátka, živě 69", 3255, {}},                 // track, 34
      {"Hry: Tetris, Prince of Persia, Lemmings, Doom a další zálohy z roku 95", 5415, {}},  // 70
  };
  for (const Case& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    const int width = QFontMetrics(forms::MakeFont(c.font)).horizontalAdvance(text);
    // For the first case 2175 / 15 = 145 pixels, less 8 leaves 137 for the text.
    EXPECT_LE(width, forms::ToPixels(c.boxTwips) - 8) << c.text << " (" << text.size() << ")";
  }
}

}  // namespace
