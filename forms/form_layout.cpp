// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/form_layout.h"

#include <QByteArray>
#include <set>

namespace forms {

// Interns names in a set that never erases, so equal names share one stable pointer.
const char* LastingName(const QString& name) {
  static std::set<QByteArray> names;
  return names.insert(name.toUtf8()).first->constData();
}

}  // namespace forms
