// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/center_form.h"

#include <gtest/gtest.h>

namespace {

// Stands in for a window: it reports a fixed size and records where it was moved and how often.
class FakeWindow : public records::Positionable {
 public:
  FakeWindow(double width, double height) : width_(width), height_(height) {}
  double widthTwips() const override { return width_; }
  double heightTwips() const override { return height_; }
  void moveTo(double left, double top) override {
    left_ = left;
    top_ = top;
    ++moves_;
  }
  // Starts at -1, a value no case expects, so a position never set cannot pass.
  double left_ = -1, top_ = -1;
  int moves_ = 0;

 private:
  double width_, height_;
};

TEST(CenterForm, HalvesTheRoomLeftKeepingFractions) {
  struct Case {
    double screenWidth, screenHeight, width, height, left, top;
  };
  // Each position is half of screen minus window: (9600 - 7785) / 2 = 907.5. A larger window gets
  // a negative position, (9600 - 12000) / 2 = -1200, and is not held at 0.
  const Case cases[] = {
      {9600, 7200, 7785, 5000, 907.5, 1100},
      {9600, 7200, 9600, 7200, 0, 0},
      {9600, 7200, 12000, 7201, -1200, -0.5},  // larger than the screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    FakeWindow window(c.width, c.height);
    records::CenterForm(window, {c.screenWidth, c.screenHeight});
    // One move sets both coordinates.
    EXPECT_EQ(window.moves_, 1);
    EXPECT_DOUBLE_EQ(window.left_, c.left);
    EXPECT_DOUBLE_EQ(window.top_, c.top);
  }
}

}  // namespace
