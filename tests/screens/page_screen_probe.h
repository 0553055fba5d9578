// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a test reads of a page screen beyond what it shows: whether the page on screen waits to
// be written, and whether it could not be read.

#include "screens/page_screen.h"

namespace screens {

struct PageScreenProbe {
  static bool pageChanged(const PageScreen& screen) { return screen.pageChanged_; }
  static bool pageUnreadable(const PageScreen& screen) { return screen.pageUnreadable_; }
};

}  // namespace screens
