// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Controls that only draw: a straight line and a rectangle shape.

#include "forms/control.h"

namespace forms {

// A line between two points of its container, one pixel wide, in its border colour (black
// unless the table says otherwise).
class Line : public Control {
 public:
  Line(const ControlLayout& row, QWidget* parent);
};

// A rectangle with a border colour and, when the table gives one, a solid fill.
class Shape : public Control {
 public:
  Shape(const ControlLayout& row, QWidget* parent);
};

}  // namespace forms
