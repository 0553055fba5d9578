// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the product name, the seven sections with a button each, the decorative
// picture, the lending indicator and the help menu.

#include <cstdint>

#include "forms/form.h"

namespace shell {

class Tamvero : public forms::Form {
  Q_OBJECT

 public:
  Tamvero();

  std::int16_t blinkPhase() const { return blinkPhase_; }

 protected:
  void Form_Load() override;
  void Form_Unload() override;
  void Form_Paint(forms::Canvas& canvas) override;

 private:
  void Timer1_Timer();
  static void miIns_Click();
  void miOp_Click();

  std::int16_t blinkPhase_ = 0;  // 0: red next, 1: green next
};

}  // namespace shell
