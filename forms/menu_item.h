// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An entry of a window's menu bar or an item of one of its menus.

#include <QString>
#include <functional>

class QAction;

namespace forms {

class MenuItem {
 public:
  MenuItem(QString name, QAction* action);
  ~MenuItem();
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  const QString& name() const { return name_; }
  QString caption() const;
  bool isSeparator() const;
  QAction* action() const { return action_; }
  std::function<void()> onClick;
  // Runs before onClick, whoever chooses the item: the window's menu bar gives the focus back.
  std::function<void()> beforeClick;
  // Chooses the item as a click would.
  void click();

 private:
  QString name_;
  QAction* action_;
};

}  // namespace forms
