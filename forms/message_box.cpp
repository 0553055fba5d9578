// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/message_box.h"

#include <QMessageBox>

namespace forms {

// Runs a box built on the stack in a nested event loop, which blocks input to the program's other
// windows even when owner is null.
void MsgBox(QWidget* owner, const QString& text, const QString& title, MessageIcon icon) {
  QMessageBox box(icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon, title,
                  text, QMessageBox::Ok, owner);
  box.setObjectName(QStringLiteral("MsgBox"));
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

}  // namespace forms
