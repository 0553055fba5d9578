// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A modal message box with a text, a title and an OK button.

#include <QString>

class QWidget;

namespace forms {

enum class MessageIcon { None, Warning };

// Shows the box over `owner` and returns when the user has dismissed it.
void MsgBox(QWidget* owner, const QString& text, const QString& title,
            MessageIcon icon = MessageIcon::None);

}  // namespace forms
