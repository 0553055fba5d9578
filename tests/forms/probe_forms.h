// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small windows that record which of their events ran.

#include <QStringList>

#include "forms/form.h"

namespace probe {

// While true, the probe windows refuse to be unloaded.
inline bool refuseUnload = false;

// The list is a static local of an inline function, so it is built on first use and shared by all
// sources that include this header. Nothing here empties it: entries of an earlier test in the
// same process stay until the caller clears them.
inline QStringList& Events() {
  static QStringList events;
  return events;
}

// Each N makes a type of its own with its own layouts, so code that finds windows by type can tell
// two probes apart.
template <int N>
class ProbeForm : public forms::Form {
 public:
  static constexpr const char* kName = N == 1 ? "First" : "Second";
  static inline const forms::FormLayout kLayout{
      .name = kName, .caption = kName, .rect = {600, 600, 3000, 2000}, .back = "#C0FFFF"};
  static inline const forms::ControlLayout kControls[] = {
      {.kind = forms::Kind::TextBox, .name = "Text1", .rect = {120, 120, 1500, 285}},
      {.kind = forms::Kind::CommandButton,
       .name = "Command1",
       .rect = {120, 600, 1000, 300},
       .caption = "OK"},
  };
  ProbeForm() : Form(kLayout, kControls) {}

 protected:
  void Form_Load() override { Events() << QStringLiteral("%1 load").arg(kName); }
  // The flag is read at each query, so a test can flip it between two attempts.
  bool Form_QueryUnload() override { return !refuseUnload; }
  void Form_Unload() override { Events() << QStringLiteral("%1 unload").arg(kName); }
};

using First = ProbeForm<1>;
using Second = ProbeForm<2>;

}  // namespace probe
