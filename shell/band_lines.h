// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The coloured bands the main window paints along its edges: red to blue across the top and the
// bottom, blue to green down the left and the right.

#include <QColor>
#include <QLineF>
#include <vector>

namespace shell {

struct BandLine {
  QLineF twips;  // from, to, in twips of the client area
  QColor color;
};

// In drawing order. The colour components run as floating-point numbers and are brought to the
// nearest integer, a half going to the even neighbour.
std::vector<BandLine> BandLines();

// The pen is wide enough that lines 65 twips (4⅓ pixels) apart join into solid bands.
inline constexpr int kBandPenPixels = 5;

}  // namespace shell
