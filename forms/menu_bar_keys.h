// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The menu bar worked by keys: F10 opens the first menu; Left and Right go from entry to entry,
// an entry that is a command of its own included; Enter, Space or Down opens an entry's menu or
// carries out its command; Escape goes back to where the focus was. A command chosen this way
// runs with the focus back where it was before F10, as after a click.

#include <QObject>
#include <QPointer>

class QMenuBar;
class QWidget;

namespace forms {

class MenuBarKeys : public QObject {
  Q_OBJECT

 public:
  MenuBarKeys(QWidget* window, QMenuBar* bar);

  void open();
  // Gives the focus back to the control that had it before F10; nothing when the menu bar was
  // not opened by keys.
  void leave();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QMenuBar* bar_;
  QPointer<QWidget> before_;
  bool open_ = false;
};

}  // namespace forms
