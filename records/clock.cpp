// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/clock.h"

#include <atomic>

namespace records {

namespace {

class ComputerClock : public Clock {};

ComputerClock computer;
// The backups ask from their own thread.
std::atomic<Clock*> current{&computer};

}  // namespace

QDateTime Clock::now() const {
  return QDateTime::currentDateTimeUtc();
}

QDateTime Clock::Now() {
  return current.load()->now();
}

void Clock::setInstance(Clock* clock) {
  current.store(clock != nullptr ? clock : &computer);
}

}  // namespace records
