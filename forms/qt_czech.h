// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own texts (the context menus of text boxes, the buttons of standard dialogs) in Czech,
// whatever the user's locale: the whole program speaks Czech.

class QTranslator;

namespace forms {

// Loads Qt's Czech translation from Qt's translations folder and installs it in the running
// application, which owns it. nullptr, and Qt's English texts, when it is not installed.
QTranslator* InstallQtCzechTexts();

}  // namespace forms
