// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/timer.h"

namespace forms {

// Runs a QTimer parented to `owner`, whose timeouts call `onTimer` through fire(); a zero interval
// leaves it stopped.
Timer::Timer(const ControlLayout& row, QObject* owner)
    : Control(row, nullptr), timer_(new QTimer(owner)) {
  timer_->setInterval(row.interval);
  QObject::connect(timer_, &QTimer::timeout, [this] { fire(); });
  setEnabled(row.interval > 0);
}

Timer::~Timer() {
  // The timeout lambda holds `this`, and the QTimer can outlive it.
  QObject::disconnect(timer_, nullptr, nullptr, nullptr);
}

void Timer::setEnabled(bool enabled) {
  if (enabled && timer_->interval() > 0)
    timer_->start();
  else
    timer_->stop();
}

void Timer::fire() {
  if (onTimer) onTimer();
}

}  // namespace forms
