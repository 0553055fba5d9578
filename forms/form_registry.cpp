// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/form_registry.h"

#include <map>
#include <vector>

namespace forms {

namespace {
// Maps a window's type to its one loaded instance and drops the entry once that window unloads or
// is destroyed.
std::map<std::type_index, Form*>& Forms() {
  static std::map<std::type_index, Form*> forms;
  return forms;
}
}  // namespace

Form* FormRegistry::loadedOf(std::type_index type) {
  const auto it = Forms().find(type);
  return it != Forms().end() ? it->second : nullptr;
}

void FormRegistry::add(std::type_index type, Form* form) {
  Forms()[type] = form;
  QObject::connect(form, &Form::unloaded, [form] { forget(form); });
  QObject::connect(form, &QObject::destroyed, [form] { forget(form); });
}

void FormRegistry::forget(Form* form) {
  for (auto it = Forms().begin(); it != Forms().end(); ++it) {
    // Matching by pointer, not type, keeps an old window's late destroyed signal from dropping a
    // newer window of the same type.
    if (it->second == form) {
      Forms().erase(it);
      return;
    }
  }
}

}  // namespace forms
