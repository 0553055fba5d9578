// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/drawn_controls.h"

#include <QPainter>

namespace forms {

namespace {

// Draws a line and a rectangle as child widgets that paint themselves. Each takes its geometry and
// colours from the layout row once, in its constructor, and paints from those stored colours, not
// from the palette.
QColor ColorOr(const char* hex, const QColor& fallback) {
  return hex != nullptr ? QColor(QString::fromLatin1(hex)) : fallback;
}

class LineWidget : public QWidget {
 public:
  LineWidget(const ControlLayout& row, QWidget* parent)
      : QWidget(parent), color_(ColorOr(row.fore, Qt::black)) {
    const QPoint a(ToPixels(row.from.x()), ToPixels(row.from.y()));
    const QPoint b(ToPixels(row.to.x()), ToPixels(row.to.y()));
    // QRect counts both corner pixels and one spare pixel is added: (10, 20) to (50, 20) gives 42
    // by 2.
    const QRect bounds = QRect(a, b).normalized().adjusted(0, 0, 1, 1);
    setGeometry(bounds);
    // The painter's origin is the widget's corner, so that line runs from (0, 0) to (40, 0).
    from_ = a - bounds.topLeft();
    to_ = b - bounds.topLeft();
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(QPen(color_, 1));
    painter.drawLine(from_, to_);
  }

 private:
  QColor color_;
  QPoint from_;
  QPoint to_;
};

class ShapeWidget : public QWidget {
 public:
  ShapeWidget(const ControlLayout& row, QWidget* parent)
      : QWidget(parent),
        border_(ColorOr(row.fore, Qt::black)),
        fill_(ColorOr(row.back, Qt::transparent)) {
    setGeometry(row.rect.toPixels());
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(QPen(border_, 1));
    painter.setBrush(fill_);
    // A one-pixel outline extends one pixel past the rectangle's size, so a 100 by 50 widget draws
    // 99 by 49 to keep its right and bottom edges visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }

 private:
  QColor border_;
  QColor fill_;
};

}  // namespace

Line::Line(const ControlLayout& row, QWidget* parent) : Control(row, new LineWidget(row, parent)) {}

Shape::Shape(const ControlLayout& row, QWidget* parent)
    : Control(row, new ShapeWidget(row, parent)) {}

}  // namespace forms
