// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drawing on a window's client area while it is painted, in twips.

#include <QColor>
#include <QPointF>

class QPainter;

namespace forms {

class Canvas {
 public:
  explicit Canvas(QPainter& painter) : painter_(painter) {}
  // The width in pixels of the lines drawn from now on.
  void setDrawWidth(int pixels) { drawWidth_ = pixels; }
  int drawWidth() const { return drawWidth_; }
  // A straight line between two points given in twips from the top-left corner.
  void line(QPointF fromTwips, QPointF toTwips, const QColor& color);

 private:
  QPainter& painter_;
  int drawWidth_ = 1;
};

}  // namespace forms
