// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the main window and the book-section chooser open the windows that are built above them
// (the catalogue screens, the notebook and the lending register). The program sets them when it
// starts; one that is not set does nothing.

#include <functional>

namespace shell {

struct WindowOpeners {
  std::function<void(int section)> bookSection;  // section 1..5, shown modally
  std::function<void()> video;
  std::function<void()> audio;
  std::function<void()> cd;
  std::function<void()> disk;
  std::function<void()> notes;
  std::function<void()> preloadLending;  // load the register, hidden, at start-up
  std::function<void()> showLending;     // show it modally
  std::function<void()> unloadLending;   // at the end of the main window
  std::function<void()> everywhere;      // the search over every catalogue, without blocking
};

WindowOpeners& Openers();

// Runs an opener when it is set.
template <typename... Args>
void Open(const std::function<void(Args...)>& opener, Args... args) {
  if (opener) opener(args...);
}

}  // namespace shell
