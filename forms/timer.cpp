#include "forms/timer.h"

namespace forms {

Timer::Timer(const ControlSpec& spec, QObject* owner)
    : Control(spec, nullptr), timer_(new QTimer(owner)) {
  timer_->setInterval(spec.interval);
  QObject::connect(timer_, &QTimer::timeout, [this] { fire(); });
  setEnabled(spec.interval > 0);
}

Timer::~Timer() {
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
