// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the program asks of the computer around it besides its files: today's date and the size
// of the screen its windows are placed on. Every part asks this one place; a test puts a stand-in
// of its own in its place (a subclass), so that nothing here can be set from outside.

#include <chrono>

#include "records/center_form.h"

namespace forms {

class System {
 public:
  // Today in the local time zone.
  static std::chrono::year_month_day Today();
  // The primary screen's size in twips; zero when there is no screen.
  static records::ScreenSize ScreenSizeTwips();
  // How many threads a long piece of work may spread over: the processor's cores.
  static int Cores();

 protected:
  System() = default;
  virtual ~System() = default;
  System(const System&) = delete;
  System& operator=(const System&) = delete;

  virtual std::chrono::year_month_day today() const;
  virtual records::ScreenSize screenSizeTwips() const;
  virtual int cores() const;

  // Makes `system` the one asked, or the computer itself again (nullptr).
  static void setInstance(System* system);

 private:
  static const System& instance();
};

}  // namespace forms
