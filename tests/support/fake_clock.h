// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clock as a test wants it while the object lives: a given moment, moved on by the test.

#include "records/clock.h"

namespace testing_support {

class FakeClock : public records::Clock {
 public:
  explicit FakeClock(QDateTime now = QDateTime(QDate(2027, 1, 1), QTime(12, 0), Qt::UTC))
      : now_(std::move(now)) {
    setInstance(this);
  }
  ~FakeClock() override { setInstance(nullptr); }

  void set(QDateTime now) { now_ = std::move(now); }
  void advanceSeconds(qint64 seconds) { now_ = now_.addSecs(seconds); }
  void advanceDays(qint64 days) { now_ = now_.addDays(days); }

 protected:
  QDateTime now() const override { return now_; }

 private:
  QDateTime now_;
};

}  // namespace testing_support
