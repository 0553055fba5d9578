// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The letter card: how to type the Czech letters and four symbols with Alt and a code on the
// numeric keypad, each letter beside its code. A screen reader reads it pair by pair: each letter
// with its code is one item that takes the focus.

#include "forms/form.h"

class QLabel;

namespace shell {

class LetterCard : public forms::Form {
  Q_OBJECT

 public:
  LetterCard();

 protected:
  void Form_Load() override;

 private:
  QLabel* showEntries(forms::Label& column);
  void addPairs(QLabel* letters, QLabel* codes);

  int pairs_ = 0;
};

}  // namespace shell
