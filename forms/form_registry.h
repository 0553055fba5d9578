// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every window exists at most once. Asking for a window that is not loaded creates and loads
// it (running its Load event); asking again gives the same window until it is unloaded.

#include <typeindex>

#include "forms/form.h"

namespace forms {

class FormRegistry {
 public:
  static Form* find(std::type_index type);
  static void add(std::type_index type, Form* form);
  static void forget(Form* form);
};

template <typename F>
F* Find() {
  return static_cast<F*>(FormRegistry::find(typeid(F)));
}

template <typename F>
F& Load() {
  if (F* loaded = Find<F>()) return *loaded;
  F* form = new F();
  FormRegistry::add(typeid(F), form);
  form->load();
  return *form;
}

template <typename F>
F& ShowModeless() {
  F& form = Load<F>();
  form.showModeless();
  return form;
}

// Returns when the window has been hidden or unloaded.
template <typename F>
void ShowModal() {
  Load<F>().showModal();
}

template <typename F>
void Unload() {
  if (F* loaded = Find<F>()) loaded->unload();
}

}  // namespace forms
