// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Positions and sizes of windows and controls are kept in twips: 15 twips to one logical pixel.

#include <QPointF>
#include <QRect>
#include <cmath>

namespace forms {

inline constexpr double kTwipsPerPixel = 15.0;

inline int ToPixels(double twips) {
  return int(std::lround(twips / kTwipsPerPixel));
}
inline double ToPixelsF(double twips) {
  return twips / kTwipsPerPixel;
}
inline double ToTwips(double pixels) {
  return pixels * kTwipsPerPixel;
}

struct TwipRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  QRect toPixels() const {
    return QRect(ToPixels(left), ToPixels(top), ToPixels(width), ToPixels(height));
  }
};

}  // namespace forms
