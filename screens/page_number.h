// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the page number that the user types into the search dialog.

#include <QString>
#include <optional>

namespace screens {

// The whole number a text holds, blanks around it ignored and a sign allowed; a number beyond
// what a page number can be comes back as the largest (or smallest) int, so that the page it
// leads to is clamped to the last (or first) page. Nothing when the text is no whole number.
std::optional<int> ReadPageNumber(const QString& text);

}  // namespace screens
