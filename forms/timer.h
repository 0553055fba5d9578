// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A timer raising its Timer event every `interval` milliseconds while enabled.

#include <QTimer>

#include "forms/control.h"

namespace forms {

class Timer : public Control {
 public:
  Timer(const ControlLayout& row, QObject* owner);
  ~Timer() override;
  int interval() const { return timer_->interval(); }
  bool isEnabled() const { return timer_->isActive(); }
  void setEnabled(bool enabled);
  std::function<void()> onTimer;
  // Raises the Timer event now, as if the interval had run out.
  void fire();

 private:
  QTimer* timer_;
};

}  // namespace forms
