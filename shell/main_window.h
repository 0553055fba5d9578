// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the product name, the seven sections with a button each, the decorative
// picture, the lending indicator and the help menu.

#include <cstdint>

#include "forms/form.h"
#include "shell/catalogue_desk.h"

namespace lending {
class ReturnDateWatch;
}

namespace shell {

class MainWindow : public forms::Form {
  Q_OBJECT

 public:
  // Opens the catalogues' screens on the desk, and the windows over them.
  explicit MainWindow(CatalogueDesk& desk);
  ~MainWindow() override;

 protected:
  void Form_Load() override;
  void Form_Unload() override;
  void Form_Paint(forms::Canvas& canvas) override;

 private:
  void Timer1_Timer();
  void Command7_Click();
  void miIns_Click();
  void miOp_Click();
  void Register_ReturnDatesChecked(bool anyDue);
  void Register_LeftWithNoneDue();

  CatalogueDesk& desk_;
  // Watches the return dates until the register's window is first made.
  lending::ReturnDateWatch* returnDates_;
  bool anyDue_ = false;          // the last check of the return dates found a due loan
  std::int16_t blinkPhase_ = 0;  // 0: red next, 1: green next
  bool copiesOffered_ = false;   // the conflict copies were offered after the first painting
};

}  // namespace shell
