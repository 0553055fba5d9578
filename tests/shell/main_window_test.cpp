// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: its painted bands, the lending indicator, centring, texts and menu.
#include "shell/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "forms/form_registry.h"
#include "lending/return_date_watch.h"
#include "shell/band_lines.h"
#include "shell/catalogue_desk.h"
#include "tests/support/fake_system.h"
#include "tests/support/temp_data_dir.h"

namespace {

// What a check of the return dates tells the main window.
void TellDue(bool anyDue) {
  // Stands in for a finished check of the loans: the signal is sent from the main window's own
  // watch, so no loan file or date is involved. It changes what later ticks of the timer do; the
  // tests fire those themselves.
  emit forms::Find<shell::MainWindow>()->findChild<lending::ReturnDateWatch*>()->returnDatesChecked(
      anyDue);
}

// The fixture has the same name as the window's class, so inside it and its tests the class must
// be written as shell::MainWindow.
class MainWindow : public ::testing::Test {
 protected:
  testing_support::FakeSystem system_{testing_support::kScreen640x480};

  void SetUp() override { window_ = &forms::Load<shell::MainWindow>(desk_); }
  void TearDown() override {
    forms::Unload<shell::MainWindow>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  QColor indicator() const { return window_->textBox("Text8").backColor(); }
  // grab() paints the client area into a picture, so pixel (0, 0) is the corner of the client area
  // and not of the window's frame.
  QImage grabClient() const { return window_->clientArea()->grab().toImage(); }

  testing_support::TempDataDir dataDir_;
  shell::CatalogueDesk desk_{dataDir_.files()};
  shell::MainWindow* window_ = nullptr;
};

// The colour of the last band line painted over a pixel of the top band's row 8.
QColor TopBandColorAt(int pixelX) {
  // Stays an invalid colour if no line covers the pixel, which makes a gap in the band fail the
  // comparison.
  QColor color;
  for (const shell::BandLine& line : shell::BandLines()) {
    // Line positions are in twips, 15 to a pixel. A line covers the pixel if the pixel's centre,
    // at pixelX + 0.5, is less than half a pen width from it. Lines overlap, so the loop goes on
    // to the end and the last match wins, as in painting.
    const double x = line.twips.x1() / 15.0;
    if (line.twips.y1() == 0 && std::abs(pixelX + 0.5 - x) < shell::kBandPenPixels / 2.0)
      color = line.color;
  }
  return color;
}

TEST_F(MainWindow, OpensCentredAndShowsItsSections) {
  EXPECT_TRUE(window_->isVisible());
  EXPECT_DOUBLE_EQ(window_->widthTwips(), 7785);
  // The screen is 9600 twips wide: (9600 - 7785) / 2 = 907.5. The width of 7785 twips is 519
  // pixels, the width of the client area below.
  EXPECT_DOUBLE_EQ(window_->leftTwips(), 907.5);
  EXPECT_EQ(window_->clientArea()->size(), QSize(519, 374));
  const std::pair<const char*, const char*> sections[] = {
      {"Text2", " Knihovna"}, {"Text3", " Videokazety"}, {"Text4", " Audiokazety"},
      {"Text5", " CD "},      {"Text6", " Diskety "},    {"Text7", " Poznámky"},
      {"Text9", " Půjčovna"},
  };
  for (const auto& [box, text] : sections)
    EXPECT_EQ(window_->textBox(box).text(), QString::fromUtf8(text)) << box;
  EXPECT_EQ(indicator(), QColor(0x80, 0xFF, 0x80));
}

TEST_F(MainWindow, BandColoursRunFromRedToBlueToGreen) {
  const std::vector<shell::BandLine> lines = shell::BandLines();
  // 414 lines in all. The first 262 come in pairs for the top and the bottom band, so the 131st
  // line of the top band is at index 2 * 130.
  ASSERT_EQ(lines.size(), 2u * 131 + 2u * 76);
  EXPECT_EQ(lines.front().color, QColor(255, 0, 0));
  EXPECT_EQ(lines[2 * 130].color, QColor(34, 0, 221)) << "the last line of the top band";
  EXPECT_EQ(lines.back().color, QColor(0, 160, 95));
  EXPECT_EQ(lines.back().twips, QLineF(7540, 5225, 7800, 5225));

  const QImage image = grabClient();
  EXPECT_EQ(QColor(image.pixel(1, 8)), QColor(255, 0, 0)) << "left end of the top band";
  EXPECT_EQ(QColor(image.pixel(1, 362)), QColor(255, 0, 0)) << "left end of the bottom band";
  const int right = image.width() - 1;
  EXPECT_EQ(QColor(image.pixel(right, 8)), TopBandColorAt(right)) << "cut at the right edge";
  // The last line lies at 5225 twips, which is 348.3 pixels and so falls in row 348. It starts at
  // 7540 twips, about pixel 503, so column 510 is on it too.
  EXPECT_EQ(QColor(image.pixel(8, 348)), QColor(0, 160, 95)) << "the green band's last line";
  EXPECT_EQ(QColor(image.pixel(510, 348)), QColor(0, 160, 95));
  // Goes through the whole width and stops at the first wrong pixel, so that one gap does not
  // print hundreds of failures.
  for (int x = 0; x < image.width(); ++x)
    ASSERT_EQ(QColor(image.pixel(x, 8)), TopBandColorAt(x)) << "a gap in the band at " << x;
  EXPECT_EQ(QColor(image.pixel(40, 100)), QColor(0xFF, 0xFF, 0xE0)) << "the background";
}

TEST_F(MainWindow, IndicatorBlinksRedAndGreenWhileALoanIsOverdue) {
  forms::Timer& timer = window_->timer("Timer1");
  EXPECT_EQ(timer.interval(), 1000);
  timer.fire();
  EXPECT_EQ(indicator(), QColor(0x80, 0xFF, 0x80)) << "no blinking while nothing is due";

  TellDue(true);
  // The first tick after the news turns the indicator red. The green of the blinking is the full
  // (0, 255, 0), not the paler (0x80, 0xFF, 0x80) it has at the start.
  const QColor expected[] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(255, 0, 0)};
  for (const QColor& color : expected) {
    timer.fire();
    EXPECT_EQ(indicator(), color);
  }
  // Three ticks have left it red. When nothing is due any more, the next tick stops the change of
  // colours but does not bring back the first green.
  TellDue(false);
  timer.fire();
  EXPECT_EQ(indicator(), QColor(255, 0, 0)) << "it keeps the colour it has";
}

TEST_F(MainWindow, HelpMenuAndProductInformation) {
  const std::pair<const char*, const char*> items[] = {
      {"miKnih", "Nápověda"},
      {"miIns", "Instrukce"},
      {"miPsa", "Psani písmen"},
      {"miOp", "O programu"},
  };
  for (const auto& [name, caption] : items)
    EXPECT_EQ(window_->menuItem(name).caption(), QString::fromUtf8(caption));
  EXPECT_TRUE(window_->menuItem("miLin").isSeparator());
  EXPECT_TRUE(window_->menuItem("miLin2").isSeparator());

  QString title;
  QString text;
  // Starts at zero, and the two texts start empty, so the checks at the end fail if the message
  // box was never read.
  int buttons = 0;
  // click() on "O programu" returns only when the message box is closed, so the reading is queued
  // first and runs in the event loop of the box. Pressing OK there lets the click return.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    buttons = box->buttons().size();
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    box->button(QMessageBox::Ok)->click();
  });
  window_->menuItem("miOp").click();
  EXPECT_EQ(title, QStringLiteral(" Informace o produktu "));
  EXPECT_TRUE(text.contains(QStringLiteral("Tamvero")));
  EXPECT_EQ(buttons, 1);
}

}  // namespace
