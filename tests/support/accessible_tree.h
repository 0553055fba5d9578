// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window's controls as an accessibility client (a screen reader) finds them.

#include <QAccessible>
#include <QStringList>
#include <QWidget>
#include <map>

#include "tests/support/qt_print.h"

namespace testing_support {

// Every control in the window's accessibility tree, by its control name.
inline void CollectAccessible(QAccessibleInterface* node,
                              std::map<QString, QAccessibleInterface*>& controls) {
  for (int i = 0; i < node->childCount(); ++i) {
    QAccessibleInterface* child = node->child(i);
    if (child == nullptr) continue;
    if (child->object() != nullptr && !child->object()->objectName().isEmpty())
      controls[child->object()->objectName()] = child;
    CollectAccessible(child, controls);
  }
}

inline std::map<QString, QAccessibleInterface*> AccessibleControls(QWidget* window) {
  std::map<QString, QAccessibleInterface*> controls;
  CollectAccessible(QAccessible::queryAccessibleInterface(window), controls);
  return controls;
}

// The controls that a screen reader would announce by their role alone. Drawn lines and shapes
// (plain areas, which readers pass over), menu separators, labels that show nothing at the moment
// and Qt's own parts of a control (scroll bar containers) are not asked for a name.
inline QStringList NamelessControls(QWidget* window) {
  QStringList nameless;
  for (const auto& [name, node] : AccessibleControls(window)) {
    if (name.startsWith(QLatin1String("qt_")) || node->role() == QAccessible::Client ||
        node->role() == QAccessible::Separator)
      continue;
    if (node->role() == QAccessible::StaticText && node->text(QAccessible::Value).isEmpty() &&
        node->text(QAccessible::Name).isEmpty())
      continue;
    if (node->text(QAccessible::Name).trimmed().isEmpty())
      nameless << QStringLiteral("%1 (role %2)").arg(name).arg(int(node->role()));
  }
  return nameless;
}

}  // namespace testing_support
