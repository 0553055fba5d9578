// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The controls the Tab key visits in a window, starting from one control.

#include <QApplication>
#include <QStringList>
#include <QTest>

#include "forms/form.h"

namespace testing_support {

inline QStringList TabVisits(forms::Form& form, const QString& from, int presses) {
  form.show();
  QApplication::setActiveWindow(&form);
  form.control(from).setFocus();
  QStringList visited;
  for (int i = 0; i < presses; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << QApplication::focusWidget()->objectName();
  }
  return visited;
}

}  // namespace testing_support
