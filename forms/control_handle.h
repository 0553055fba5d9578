// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A typed handle of a control or a menu item: made once from the window's layout table, it names
// a control the table holds, of the kind the handle says. From a table known at compile time a
// name the table lacks, or a control of another kind, does not compile; a table put together at
// run time gives the handle of each row where the row is added, so no code spells its name.

#include <QtGlobal>
#include <array>
#include <span>
#include <string_view>
#include <type_traits>

#include "forms/form_layout.h"

namespace forms {

class CheckBox;
class ComboBox;
class CommandButton;
class Control;
class Label;
class MenuItem;
class PictureControl;
class TextBox;
class Timer;

// Whether a control of the table's kind is a C.
template <typename C>
constexpr bool IsKindOf(Kind kind);
// Any control: a place in a tab order.
template <>
constexpr bool IsKindOf<Control>(Kind) {
  return true;
}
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
  // A handle of no control, to be given one of the table's before it is used; reaching a control
  // through it stops the program.
  constexpr Handle() = default;
  constexpr const char* name() const { return name_; }
  // Every control is a control: a place in a tab order. A menu item is none.
  constexpr operator Handle<Control>() const requires(!std::is_same_v<C, MenuItem>) {
    return Handle<Control>(name_);
  }

 private:
  explicit constexpr Handle(const char* name) : name_(name) {}
  template <typename D>
  friend class Handle;
  template <typename D>
  friend consteval Handle<D> HandleIn(std::span<const ControlLayout> table, std::string_view name);
  friend consteval Handle<MenuItem> HandleIn(std::span<const MenuLine> menus,
                                             std::string_view name);
  template <typename D, std::size_t Count, std::size_t N>
  friend consteval std::array<Handle<D>, Count> HandlesIn(const ControlLayout (&table)[N]);
  template <typename D>
  friend Handle<D> HandleOfRow(const ControlLayout& row);
  friend Handle<MenuItem> HandleOfLine(const MenuLine& line);

  const char* name_ = nullptr;
};

// The control `name` of the table, which must be a C.
template <typename C>
consteval Handle<C> HandleIn(std::span<const ControlLayout> table, std::string_view name) {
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
consteval Handle<MenuItem> HandleIn(std::span<const MenuLine> menus, std::string_view name) {
  for (const MenuLine& line : menus)
    if (std::string_view(line.name) == name) return Handle<MenuItem>(line.name);
  throw "the menu lines have no item of that name";
}

// The tab order of the controls `names` of the table, in the order given.
template <std::size_t N, std::size_t Count>
consteval std::array<Handle<Control>, Count> TabOrderIn(const ControlLayout (&table)[N],
                                                        const std::string_view (&names)[Count]) {
  std::array<Handle<Control>, Count> order{};
  for (std::size_t i = 0; i < Count; ++i) order[i] = HandleIn<Control>(table, names[i]);
  return order;
}

// The handle of a row that a table put together at run time holds, made by the code that adds
// the row; a row of another kind than C is a fault of that code and stops the program there.
template <typename C>
Handle<C> HandleOfRow(const ControlLayout& row) {
  if (!IsKindOf<C>(row.kind)) qFatal("Control %s is of another kind", row.name);
  return Handle<C>(row.name);
}

// The handle of a menu line of menus put together at run time, made by the code that adds it.
inline Handle<MenuItem> HandleOfLine(const MenuLine& line) {
  return Handle<MenuItem>(line.name);
}

}  // namespace forms
