// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every window exists at most once. Asking for a window that is not loaded creates and loads
// it (running its Load event); asking again gives the same window until it is unloaded.

#include <QString>
#include <typeindex>
#include <utility>

#include "forms/form.h"

namespace forms {

class FormRegistry {
 public:
  static Form* loadedOf(std::type_index type);
  // Keeps the window until it is unloaded or deleted.
  static void add(std::type_index type, Form* form);

 private:
  static void forget(Form* form);
};

template <typename F>
F* Find() {
  return static_cast<F*>(FormRegistry::loadedOf(typeid(F)));
}

// A window that is new is made from `args` (what it works on, such as the catalogue's files);
// a window that is loaded already is given as it is. `beforeLoading` runs on a window that is
// new, before its Load event: to connect to what it tells while it loads.
template <typename F, typename BeforeLoading, typename... Args>
F& LoadThen(BeforeLoading beforeLoading, Args&&... args) {
  if (F* loaded = Find<F>()) return *loaded;
  F* form = new F(std::forward<Args>(args)...);
  FormRegistry::add(typeid(F), form);
  beforeLoading(*form);
  form->load();
  return *form;
}

template <typename F, typename... Args>
F& Load(Args&&... args) {
  return LoadThen<F>([](F&) {}, std::forward<Args>(args)...);
}

template <typename F, typename... Args>
F& ShowModeless(Args&&... args) {
  F& form = Load<F>(std::forward<Args>(args)...);
  form.showModeless();
  return form;
}

template <typename F>
void Unload() {
  if (F* loaded = Find<F>()) loaded->unload();
}

}  // namespace forms
