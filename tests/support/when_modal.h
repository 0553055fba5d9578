// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Acts on a modal dialog of a given kind once it is the active modal window, as the user would
// once it has come up. Until then it keeps looking: a dialog opened on a click may first run
// another modal window (printing's progress) or come up only after a few turns of the event
// loop on a loaded machine. A dialog that does not come within the time fails the test and
// closes whatever modal window is up, so that the test ends instead of waiting for ever; one
// that never came by the end of the scope fails it too.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTimer>
#include <functional>

namespace testing_support {

template <typename Dialog>
class WhenModal {
 public:
  explicit WhenModal(std::function<void(Dialog&)> act, int timeoutMs = 60000)
      : act_(std::move(act)), deadline_(timeoutMs) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
    timer_.start(10);
  }
  ~WhenModal() {
    if (!done_) ADD_FAILURE() << "no " << Dialog::staticMetaObject.className() << " came up";
  }
  WhenModal(const WhenModal&) = delete;
  WhenModal& operator=(const WhenModal&) = delete;

 private:
  void look() {
    QWidget* modal = QApplication::activeModalWidget();
    Dialog* dialog = qobject_cast<Dialog*>(modal);
    if (dialog == nullptr && !deadline_.hasExpired()) return;
    timer_.stop();
    done_ = true;
    if (dialog != nullptr) {
      act_(*dialog);
      return;
    }
    ADD_FAILURE() << "no " << Dialog::staticMetaObject.className() << " came up in time";
    if (auto* other = qobject_cast<QDialog*>(modal)) other->reject();
  }

  std::function<void(Dialog&)> act_;
  QDeadlineTimer deadline_;
  QTimer timer_;
  bool done_ = false;
};

}  // namespace testing_support
