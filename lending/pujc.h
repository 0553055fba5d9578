// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lending register: one loan a page, with a watch on the return dates that chooses the face
// shown beside the titles and makes the main window's lending light blink while a loan is due.

#include "screens/page_screen.h"

namespace lending {

class Pujc : public screens::PageScreen {
  Q_OBJECT

 public:
  Pujc();

  // Looks at the return date of every page: sets overdueFlag and the face, and leaves the last
  // page on screen, unchanged.
  void CheckReturnDates();

 protected:
  void afterOpening() override;
  bool Form_QueryUnload() override;
  void beforeClosing() override;

 private:
  // The watch itself, leaving the page on screen as it is.
  void watchReturnDates();
  // Closing with no loan due turns the main window's lending light steady green.
  void lightSteadyWhenNoneDue();
  void miHle_Click();
};

}  // namespace lending
