// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/menu_item.h"

#include <QAction>

namespace forms {

MenuItem::MenuItem(QString name, QAction* action) : name_(std::move(name)), action_(action) {
  action_->setObjectName(name_);
  QObject::connect(action_, &QAction::triggered, [this] {
    if (beforeClick) beforeClick();
    if (onClick) onClick();
  });
}

MenuItem::~MenuItem() {
  // Only the item's own handler, connected with the action as its context; the accessibility
  // interface keeps its connection (forms/control.cpp).
  QObject::disconnect(action_, nullptr, action_, nullptr);
}

QString MenuItem::caption() const {
  return action_->text();
}

bool MenuItem::isSeparator() const {
  return action_->isSeparator();
}

void MenuItem::click() {
  action_->trigger();
}

}  // namespace forms
