// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the product name, the seven sections with a button each, the decorative
// picture, the lending indicator and the help menu.

#include <cstdint>

#include "forms/form.h"
#include "records/catalogues.h"

namespace lending {
class LendingRegister;
}

namespace shell {

class MainWindow : public forms::Form {
  Q_OBJECT

 public:
  // Opens the windows of the catalogues of `files`.
  explicit MainWindow(records::CatalogueFiles& files);

  // Shows a hit of Hledej všude on a screen that is shown modally: a book section over the
  // chooser, as the first button and the chooser's button open it, or the lending register.
  void openHit(const records::CatalogueInfo& catalogue, int page, int field);

 protected:
  void Form_Load() override;
  void Form_Unload() override;
  void Form_Paint(forms::Canvas& canvas) override;

 private:
  void Timer1_Timer();
  void Command7_Click();
  void miIns_Click();
  void miOp_Click();
  void miVsu_Click();
  // The lending register, loaded (hidden) when it is not, its return-date watch told to this
  // window.
  lending::LendingRegister& loadRegister();
  void Register_ReturnDatesChecked(bool anyDue);
  void Register_LeftWithNoneDue();

  records::CatalogueFiles& files_;
  bool anyDue_ = false;          // the register's last check found a due loan
  std::int16_t blinkPhase_ = 0;  // 0: red next, 1: green next
};

}  // namespace shell
