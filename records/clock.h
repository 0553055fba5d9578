// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The time on the computer's clock, as the history of pages and the backups stamp what they
// keep. Every part asks this one place; a test puts a stand-in of its own in its place (a
// subclass), so that nothing here can be set from outside.

#include <QDateTime>

namespace records {

class Clock {
 public:
  // Now, in UTC, to the millisecond.
  static QDateTime Now();

 protected:
  Clock() = default;
  virtual ~Clock() = default;
  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;

  virtual QDateTime now() const;

  // Makes `clock` the one asked, or the computer's own again (nullptr).
  static void setInstance(Clock* clock);
};

}  // namespace records
