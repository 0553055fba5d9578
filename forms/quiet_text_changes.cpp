// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/quiet_text_changes.h"

#include <QAccessible>

namespace forms {

namespace {

int quietScopes = 0;
QAccessible::UpdateHandler outer = nullptr;

bool IsTextChange(QAccessible::Event type) {
  switch (type) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
    case QAccessible::TextAttributeChanged:
      return true;
    default:
      return false;
  }
}

// Every other event goes on as it would without the scope: to the handler that was there before,
// or, when there was none, to the platform's screen-reader bridge.
void PassOn(QAccessibleEvent* event) {
  if (IsTextChange(event->type())) return;
  if (outer != nullptr) {
    outer(event);
    return;
  }
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(PassOn);
}

}  // namespace

QuietTextChanges::QuietTextChanges() {
  if (quietScopes++ == 0) outer = QAccessible::installUpdateHandler(PassOn);
}

QuietTextChanges::~QuietTextChanges() {
  if (--quietScopes == 0) QAccessible::installUpdateHandler(outer);
}

}  // namespace forms
