// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The computer as a test wants it while the object lives: a screen of a given size, a given today
// and a given number of cores; what is not given is the computer's own.

#include <chrono>
#include <optional>

#include "forms/system.h"

namespace testing_support {

// The screens that tests place windows on, in twips: 800 × 600 and 640 × 480 pixels at 15 twips a
// pixel.
inline constexpr records::ScreenSize kScreen800x600{12000, 9000};
inline constexpr records::ScreenSize kScreen640x480{9600, 7200};

class FakeSystem : public forms::System {
 public:
  explicit FakeSystem(records::ScreenSize screen = kScreen800x600) : screen_(screen) {
    setInstance(this);
  }
  ~FakeSystem() override { setInstance(nullptr); }

  void setScreenSizeTwips(records::ScreenSize screen) { screen_ = screen; }
  void setToday(std::chrono::year_month_day today) { today_ = today; }
  void setCores(int cores) { cores_ = cores; }

 protected:
  std::chrono::year_month_day today() const override { return today_ ? *today_ : System::today(); }
  records::ScreenSize screenSizeTwips() const override { return screen_; }
  int cores() const override { return cores_ > 0 ? cores_ : System::cores(); }

 private:
  records::ScreenSize screen_;
  std::optional<std::chrono::year_month_day> today_;
  int cores_ = 0;  // 0: the computer's
};

}  // namespace testing_support
