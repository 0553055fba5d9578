// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Typing into a widget as the user does, one key event a character (any character, Czech
// letters included).

#include <QTest>
#include <QWidget>

namespace testing_support {

inline void TypeInto(QWidget* widget, const QString& text) {
  widget->setFocus();
  for (const QChar c : text)
    QTest::sendKeyEvent(QTest::KeyAction::Click, widget, Qt::Key_unknown, QString(c),
                        Qt::NoModifier);
}

}  // namespace testing_support
