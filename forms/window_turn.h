// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whose turn it is to hold the keyboard: the window of the program that was shown or brought
// forward last. A window keeps asking the window manager for the keyboard only while it is its
// turn, so that a window shown a moment earlier never takes the keyboard back from a newer one
// or is raised over it.

class QWidget;

namespace forms {

// Starts noting every window of the program that is shown (a window, a dialog, a message box;
// not a menu or a tooltip). Called once, before the first window is shown; later calls do
// nothing.
void WatchWindowTurns();
// `window` was brought forward without being shown anew: the turn is its.
void TakeTurn(QWidget* window);
// Whether no window was shown or brought forward after `window`.
bool HasTurn(const QWidget* window);

}  // namespace forms
