// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A typed handle of a control or a menu item: made once, at compile time, from the window's
// layout table, it names a control the table holds, of the kind the handle says. A name the
// table lacks, or a control of another kind, does not compile.

#include <array>
#include <string_view>

#include "forms/form_layout.h"

namespace forms {

class CheckBox;
class ComboBox;
class CommandButton;
class Label;
class MenuItem;
class PictureControl;
class TextBox;
class Timer;

// Whether a control of the table's kind is a C.
template <typename C>
constexpr bool IsKindOf(Kind kind);
template <>
constexpr bool IsKindOf<Label>(Kind kind) {
  return kind == Kind::Label;
}
template <>
constexpr bool IsKindOf<TextBox>(Kind kind) {
  return kind == Kind::TextBox;
}
template <>
constexpr bool IsKindOf<CommandButton>(Kind kind) {
  return kind == Kind::CommandButton;
}
template <>
constexpr bool IsKindOf<PictureControl>(Kind kind) {
  return kind == Kind::PictureBox || kind == Kind::Image;
}
template <>
constexpr bool IsKindOf<Timer>(Kind kind) {
  return kind == Kind::Timer;
}
template <>
constexpr bool IsKindOf<CheckBox>(Kind kind) {
  return kind == Kind::CheckBox;
}
template <>
constexpr bool IsKindOf<ComboBox>(Kind kind) {
  return kind == Kind::ComboBox;
}

template <typename C>
class Handle {
 public:
  constexpr const char* name() const { return name_; }

 private:
  constexpr Handle() = default;
  explicit constexpr Handle(const char* name) : name_(name) {}
  template <typename D, std::size_t N>
  friend consteval Handle<D> HandleIn(const ControlLayout (&table)[N], std::string_view name);
  template <std::size_t N>
  friend consteval Handle<MenuItem> HandleIn(const MenuLine (&menus)[N], std::string_view name);
  template <typename D, std::size_t Count, std::size_t N>
  friend consteval std::array<Handle<D>, Count> HandlesIn(const ControlLayout (&table)[N]);

  const char* name_ = nullptr;
};

// The control `name` of the table, which must be a C.
template <typename C, std::size_t N>
consteval Handle<C> HandleIn(const ControlLayout (&table)[N], std::string_view name) {
  for (const ControlLayout& row : table) {
    if (std::string_view(row.name) != name) continue;
    if (!IsKindOf<C>(row.kind)) throw "the control is of another kind";
    return Handle<C>(row.name);
  }
  throw "the layout table has no control of that name";
}

// Every control of the table that is a D, in the table's order; the table holds `Count` of them.
template <typename D, std::size_t Count, std::size_t N>
consteval std::array<Handle<D>, Count> HandlesIn(const ControlLayout (&table)[N]) {
  std::array<Handle<D>, Count> handles{};
  std::size_t found = 0;
  for (const ControlLayout& row : table) {
    if (!IsKindOf<D>(row.kind)) continue;
    if (found == Count) throw "the layout table holds more controls of the kind";
    handles[found++] = Handle<D>(row.name);
  }
  if (found != Count) throw "the layout table holds fewer controls of the kind";
  return handles;
}

// The menu item `name` of the menu lines.
template <std::size_t N>
consteval Handle<MenuItem> HandleIn(const MenuLine (&menus)[N], std::string_view name) {
  for (const MenuLine& line : menus)
    if (std::string_view(line.name) == name) return Handle<MenuItem>(line.name);
  throw "the menu lines have no item of that name";
}

}  // namespace forms
