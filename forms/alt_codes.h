// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Characters typed by their codes, in every text box of the program. While Alt is held, digits
// typed on the numeric keypad (Num Lock on or off) are collected; when Alt is released the
// character goes to the focused control as if its own key had been typed, so the control's
// checks apply. "0" and up to three more digits name a character of the Windows code page 1250
// (Alt+0200 gives "Č"); digits without the leading 0 one of the DOS code page 852 (Alt+172 also
// gives "Č"). Alt with any other key stays what it was (access keys, Alt+F4), and releasing Alt
// after a code does not open the menu bar.

#include <QChar>
#include <QStringView>

namespace forms {

// The character that a code of digits names; a null character when it names none: no digits,
// more than four, a number beyond 255, a byte the code page leaves empty or a control character.
QChar CharacterOfAltCode(QStringView digits);

// Puts the filter on the application, once; later calls do nothing.
void InstallAltCodes();

}  // namespace forms
