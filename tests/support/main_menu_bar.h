// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's menu bar as its user meets it: the commands and menus in their order.

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>

namespace testing_support {

inline void ExpectMainMenuBar(const QMainWindow& main) {
  const QList<QAction*> entries = main.menuBar()->actions();
  ASSERT_GE(entries.size(), 4);
  EXPECT_EQ(entries[0]->text(), QStringLiteral("Hledej všude"));
  EXPECT_EQ(entries[1]->text(), QStringLiteral("Tisk"));
  EXPECT_EQ(entries[2]->text(), QStringLiteral("Správa"));
  EXPECT_EQ(entries[3]->text(), QStringLiteral("Nápověda"));
}

}  // namespace testing_support
