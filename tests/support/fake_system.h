// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The computer as a test wants it while the object lives: a screen of a given size and a given
// today; what is not given is the computer's own.

#include <chrono>
#include <optional>

#include "forms/system.h"

namespace testing_support {

class FakeSystem : public forms::System {
 public:
  explicit FakeSystem(records::ScreenSize screen = {12000, 9000}) : screen_(screen) {
    setInstance(this);
  }
  ~FakeSystem() override { setInstance(nullptr); }

  void setScreenSizeTwips(records::ScreenSize screen) { screen_ = screen; }
  void setToday(std::chrono::year_month_day today) { today_ = today; }

 protected:
  std::chrono::year_month_day today() const override { return today_ ? *today_ : System::today(); }
  records::ScreenSize screenSizeTwips() const override { return screen_; }

 private:
  records::ScreenSize screen_;
  std::optional<std::chrono::year_month_day> today_;
};

}  // namespace testing_support
