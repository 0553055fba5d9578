// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An edit not yet written meets the same place changed in the file by another program or, through
// a sync engine, on another computer: the user chooses which version stays.

#include <QString>

class QWidget;

namespace forms {

// Names of the question's buttons, for whoever answers it without a mouse.
inline constexpr const char* kKeepMineButton = "KeepMine";
inline constexpr const char* kTakeTheirsButton = "TakeTheirs";
inline constexpr const char* kKeepBothButton = "KeepBoth";

enum class Version { Mine, Theirs, Both };

struct ChangedElsewhere {
  QString place{};  // what changed, as the object of a sentence: "stránku 2", "název oddílu 3"
  QString fileName{};  // the file it changed in
  // What keeping both does ("… se zapíše jako nová stránka za poslední"); empty: both cannot be
  // kept, and only the two versions are offered.
  QString bothKept{};
};

// Asks which version stays. Keeping both is the default (also on Esc) where it is offered, else
// keeping the user's own.
Version AskWhichVersion(QWidget* owner, const ChangedElsewhere& changed);

}  // namespace forms
