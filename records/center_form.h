// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Centring a window on the screen, in twips, keeping its size.

namespace records {

struct ScreenSize {
  double widthTwips = 0;
  double heightTwips = 0;
};

class Positionable {
 public:
  virtual ~Positionable() = default;
  virtual double widthTwips() const = 0;
  virtual double heightTwips() const = 0;
  virtual void moveTo(double leftTwips, double topTwips) = 0;
};

// Fractions are kept: a 7785-twip window on a 9600-twip screen gets its left edge at 907.5.
// A window larger than the screen gets a negative left or top.
void CenterForm(Positionable& window, ScreenSize screen);

}  // namespace records
