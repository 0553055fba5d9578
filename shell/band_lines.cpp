// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/band_lines.h"

#include <cmath>

namespace shell {

namespace {
// Builds the bands line by line, stepping colour and position together; the side bands take over
// the blue value at which the top and bottom ones stop.
int Component(double value) {
  return int(std::nearbyint(value));
}  // ties to even
}  // namespace

std::vector<BandLine> BandLines() {
  std::vector<BandLine> lines;
  double r = 255;
  double b = 0;
  double x = 0;
  for (int k = 0; k <= 130; ++k) {
    const QColor color(Component(r), 0, Component(b));
    lines.push_back({QLineF(x, 0, x, 260), color});
    lines.push_back({QLineF(x, 5300, x, 5560), color});
    r -= 1.7;
    b += 1.7;
    x += 65;
  }
  // After 131 steps r is about 32.3 and b about 222.7, so green starts where red ended. The last
  // side line has green near 159.8 and lies at y = 5225, above the bottom band.
  double g = r;
  double y = 350;
  for (int k = 0; k <= 75; ++k) {
    const QColor color(0, Component(g), Component(b));
    lines.push_back({QLineF(260, y, 0, y), color});
    lines.push_back({QLineF(7540, y, 7800, y), color});
    g += 1.7;
    b -= 1.7;
    y += 65;
  }
  return lines;
}

}  // namespace shell
