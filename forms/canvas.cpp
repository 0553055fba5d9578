// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/canvas.h"

#include <QLineF>
#include <QPainter>

#include "forms/twips.h"

namespace forms {

// Converts both ends from twips to fractional pixels and draws between them with a flat-capped pen
// whose width stays in pixels.
void Canvas::line(QPointF fromTwips, QPointF toTwips, const QColor& color) {
  painter_.setPen(QPen(color, drawWidth_, Qt::SolidLine, Qt::FlatCap));
  painter_.drawLine(QLineF(ToPixelsF(fromTwips.x()), ToPixelsF(fromTwips.y()),
                           ToPixelsF(toTwips.x()), ToPixelsF(toTwips.y())));
}

}  // namespace forms
