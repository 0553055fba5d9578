// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The search dialog that every catalogue screen shares. It asks for the text, reports each hit
// and says when the scan is done; once loaded it keeps its boxes while hidden.

#include <optional>

#include "forms/form.h"

namespace screens {

class Hled : public forms::Form {
  Q_OBJECT

 public:
  Hled();

  // Shows the dialog modally with the focus on `control`, which a screen reader speaks with
  // `spoken` (the question, the hit or the end of the scan).
  void showSaying(const forms::Control& control, const QString& spoken);

 protected:
  void Form_Unload() override;

 private:
  void Command1_Click();
  void Command2_Click();
};

// The three steps by which a screen drives the dialog.
namespace search {

// Ask: shows the dialog modally with the catalogue's name (and a prompt, when given). Returns
// the search text exactly as typed; an empty text unloads the dialog and gives nothing.
std::optional<QString> Ask(const QString& catalogueName, const QString& prompt = {});

// Report a hit: the message and its value, then the dialog modally until a button closes it. A
// screen reader hears the message with `place`, the page that shows the hit.
void ReportHit(const QString& message, const QString& value, const QString& place);

// Report a hit with the labels as the buttons left them.
void ShowAgain(const QString& place);

// Finish: the end text, then the dialog modally once more.
void Finish(const QString& endText);

}  // namespace search

}  // namespace screens
