// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/program_style.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyleOption>

namespace forms {

namespace {

// Two arrowheads side by side ("»"), or one above the other, in the window text colour.
QIcon ExtensionArrows(bool horizontal, const QColor& colour) {
  QIcon icon;
  for (const int size : {16, 32}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen grows with the pixmap, 1.6 pixels wide at size 16 and 3.2 at size 32, so both sizes
    // look alike.
    painter.setPen(QPen(colour, size / 10.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The arrows are laid out on a grid of 16 units; at size 32 a unit is 2 pixels.
    const qreal unit = size / 16.0;
    // Each arrow is 3.5 units deep, so the two run from 4 to 7.5 and from 8.5 to 12, which centres
    // the pair in the 16 units.
    for (const qreal at : {4.0, 8.5}) {
      QPainterPath arrow;
      if (horizontal) {
        arrow.moveTo(at * unit, 4 * unit);
        arrow.lineTo((at + 3.5) * unit, 8 * unit);
        arrow.lineTo(at * unit, 12 * unit);
      } else {
        arrow.moveTo(4 * unit, at * unit);
        arrow.lineTo(8 * unit, (at + 3.5) * unit);
        arrow.lineTo(12 * unit, at * unit);
      }
      painter.drawPath(arrow);
    }
    // The painter must let go of the pixmap before the icon takes it.
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
  if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) {
    // A caller may pass no option; the style's standard palette then gives the colour.
    const QPalette palette = option ? option->palette : standardPalette();
    return ExtensionArrows(icon == SP_ToolBarHorizontalExtensionButton,
                           palette.color(QPalette::WindowText));
  }
  return QProxyStyle::standardIcon(icon, option, widget);
}

}  // namespace forms
