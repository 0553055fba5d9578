#include "forms/drawn_controls.h"

#include <QPainter>

namespace forms {

namespace {

QColor ColorOr(const char* hex, const QColor& fallback) {
  return hex != nullptr ? QColor(QString::fromLatin1(hex)) : fallback;
}

class LineWidget : public QWidget {
 public:
  LineWidget(const ControlSpec& spec, QWidget* parent)
      : QWidget(parent), color_(ColorOr(spec.fore, Qt::black)) {
    const QPoint a(ToPixels(spec.from.x()), ToPixels(spec.from.y()));
    const QPoint b(ToPixels(spec.to.x()), ToPixels(spec.to.y()));
    const QRect bounds = QRect(a, b).normalized().adjusted(0, 0, 1, 1);
    setGeometry(bounds);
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
  ShapeWidget(const ControlSpec& spec, QWidget* parent)
      : QWidget(parent),
        border_(ColorOr(spec.fore, Qt::black)),
        fill_(ColorOr(spec.back, Qt::transparent)) {
    setGeometry(spec.rect.toPixels());
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(QPen(border_, 1));
    painter.setBrush(fill_);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }

 private:
  QColor border_;
  QColor fill_;
};

}  // namespace

Line::Line(const ControlSpec& spec, QWidget* parent)
    : Control(spec, new LineWidget(spec, parent)) {}

Shape::Shape(const ControlSpec& spec, QWidget* parent)
    : Control(spec, new ShapeWidget(spec, parent)) {}

}  // namespace forms
