// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// While a page fills its boxes, a screen reader is not told of every box's new text: fifty boxes
// give it some hundred and fifty events, and it would work through them for a second before it
// says where the focus went, while the user's next key already lands in a box. The reader reads a
// box's text when the box takes the focus, which the page screens see to after every fill.

namespace forms {

class QuietTextChanges {
 public:
  QuietTextChanges();
  ~QuietTextChanges();
  QuietTextChanges(const QuietTextChanges&) = delete;
  QuietTextChanges& operator=(const QuietTextChanges&) = delete;
};

}  // namespace forms
