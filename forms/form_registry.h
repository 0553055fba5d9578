// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every window exists at most once. Asking for a window that is not loaded creates and loads
// it (running its Load event); asking again gives the same window until it is unloaded.

#include <QString>
#include <typeindex>

#include "forms/form.h"

namespace forms {

class FormRegistry {
 public:
  static Form* loadedOf(std::type_index type);
  // The loaded window of that name that is not unloading; null when there is none.
  static Form* findNamed(const QString& name);
  // The first loaded window that is a T; null when there is none.
  template <typename T>
  static T* findAs() {
    for (Form* form : loaded())
      if (auto* found = dynamic_cast<T*>(form)) return found;
    return nullptr;
  }
  // Keeps the window until it is unloaded or deleted.
  static void add(std::type_index type, Form* form);

 private:
  static std::vector<Form*> loaded();
  static void forget(Form* form);
};

template <typename F>
F* Find() {
  return static_cast<F*>(FormRegistry::loadedOf(typeid(F)));
}

// `beforeLoading` runs on a window that is new, before its Load event: to connect to what it
// tells while it loads.
template <typename F, typename BeforeLoading>
F& Load(BeforeLoading beforeLoading) {
  if (F* loaded = Find<F>()) return *loaded;
  F* form = new F();
  FormRegistry::add(typeid(F), form);
  beforeLoading(*form);
  form->load();
  return *form;
}

template <typename F>
F& Load() {
  return Load<F>([](F&) {});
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
