// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/window_turn.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace forms {

namespace {

QPointer<QWidget>& Latest() {
  static QPointer<QWidget> latest;
  return latest;
}

// Only real windows take the turn: a menu, a tooltip or a list dropped down from a box opens
// over its window without leaving it.
bool TakesTurns(const QWidget* widget) {
  if (!widget->isWindow()) return false;
  const Qt::WindowType type = widget->windowType();
  return type == Qt::Window || type == Qt::Dialog;
}

class TurnWatch : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(watched);
      if (TakesTurns(widget)) Latest() = widget;
    }
    return false;
  }
};

}  // namespace

void WatchWindowTurns() {
  static TurnWatch* watch = nullptr;
  if (watch != nullptr || qApp == nullptr) return;
  watch = new TurnWatch(qApp);
  qApp->installEventFilter(watch);
}

void TakeTurn(QWidget* window) {
  Latest() = window;
}

bool HasTurn(const QWidget* window) {
  return Latest() == window;
}

}  // namespace forms
