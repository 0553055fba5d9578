// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The letter card: how to type the Czech letters and four symbols with Alt and a code on the
// numeric keypad, each letter beside its code. It only shows; it takes no focus.

#include "forms/form.h"

namespace shell {

class Pismo : public forms::Form {
  Q_OBJECT

 public:
  Pismo();

  // What a column label shows: its caption's entries, one per line.
  QStringList shownLines(const QString& label) const;

 protected:
  void Form_Load() override;
};

}  // namespace shell
