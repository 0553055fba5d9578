// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window of three text boxes: a single-line one, a multi-line one with a scroll bar, and a
// single-line one that holds five characters.

#include "forms/form_layout.h"

namespace probe {

inline const forms::FormLayout kBoxesLayout{.name = "Boxes", .rect = {0, 0, 4000, 3000}};
inline const forms::ControlLayout kBoxes[] = {
    {.kind = forms::Kind::TextBox, .name = "Single", .rect = {120, 120, 2000, 285}},
    {.kind = forms::Kind::TextBox,
     .name = "Multi",
     .rect = {120, 600, 2000, 1200},
     .multiLine = true,
     .verticalScroll = true},
    {.kind = forms::Kind::TextBox, .name = "Short", .rect = {120, 2000, 2000, 285}, .maxLength = 5},
};

}  // namespace probe
