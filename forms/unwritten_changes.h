// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Closing a window whose changes could not be written: the user chooses between keeping the
// window open to try the write again and closing it without those changes.

#include <QString>

class QWidget;

namespace forms {

// Names of the question's two buttons, for whoever answers it without a mouse.
inline constexpr const char* kKeepOpenButton = "KeepOpen";
inline constexpr const char* kGiveUpButton = "GiveUp";

// Asks, after the failed write has been reported, whether the window may close. `changes`
// completes "Změny …" with what would be lost ("na stránce 3"); `fileName` is the file they were
// meant for. True when the user gives the changes up and the window may close; false, the
// default (also on Esc), when it stays open.
bool GiveUpUnwrittenChanges(QWidget* owner, const QString& changes, const QString& fileName);

}  // namespace forms
