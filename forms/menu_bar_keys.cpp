// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/menu_bar_keys.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <algorithm>

namespace forms {

// Opens the menu bar with F10 and handles its keys while it is open. open() remembers the focused
// control, the event filter acts on keys only while `open_` is set, and leave() gives the focus
// back.
MenuBarKeys::MenuBarKeys(QWidget* window, QMenuBar* bar) : QObject(window), bar_(bar) {
  auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), window);
  connect(f10, &QShortcut::activated, this, [this] { open(); });
  bar_->installEventFilter(this);
}

void MenuBarKeys::open() {
  const QList<QAction*> entries = bar_->actions();
  if (entries.isEmpty()) return;
  // A repeated open() keeps the control remembered first, rather than the menu bar itself.
  if (!open_) before_ = bar_->window()->focusWidget();
  open_ = true;
  const auto menu = std::find_if(entries.begin(), entries.end(),
                                 [](const QAction* entry) { return entry->menu() != nullptr; });
  bar_->setFocus(Qt::MenuBarFocusReason);
  // The first entry with a menu is preferred; if none has one, the first entry becomes active.
  bar_->setActiveAction(menu != entries.end() ? *menu : entries.front());
}

void MenuBarKeys::leave() {
  if (!open_) return;
  // Cleared before the focus moves, so that the filter ignores the FocusOut this causes.
  open_ = false;
  bar_->setActiveAction(nullptr);
  if (before_ != nullptr) before_->setFocus(Qt::MenuBarFocusReason);
}

bool MenuBarKeys::eventFilter(QObject* watched, QEvent* event) {
  if (watched != bar_ || !open_) return false;
  // A popup taking the focus is part of using the menu and does not end the state.
  if (event->type() == QEvent::FocusOut &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
      bar_->window()->focusWidget() != bar_) {
    open_ = false;  // the user went elsewhere, by the mouse for instance
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  QAction* entry = bar_->activeAction();
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Down:
      // For an entry with a menu, all four keys open it. A plain entry is triggered by Return,
      // Enter or Space, while Down is consumed without effect.
      if (entry == nullptr) return false;
      if (entry->menu() != nullptr)
        bar_->setActiveAction(entry);
      else if (key->key() != Qt::Key_Down)
        entry->trigger();
      return true;
    case Qt::Key_Escape:
    case Qt::Key_F10:
      leave();
      return true;
    default:
      return false;
  }
}

}  // namespace forms
