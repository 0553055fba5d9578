// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/drawn_pictures.h"

#include <QFile>
#include <QImageReader>

namespace forms {

namespace {

// The drawing of an SVG with `suffix` before ".png", or empty when there is none.
QString DrawingOf(const QString& path, const QString& suffix) {
  if (!path.endsWith(QLatin1String(".svg"))) return {};
  const QString drawing = path.chopped(4) + suffix + QStringLiteral(".png");
  return QFile::exists(drawing) ? drawing : QString();
}

// Read as PNG by name, so that Qt does not load every image plugin to ask which one it is.
QPixmap ReadPng(const QString& path) {
  QImageReader reader(path, "png");
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}

}  // namespace

QPixmap ReadPicture(const QString& path) {
  const QString drawing = DrawingOf(path, QString());
  return drawing.isEmpty() ? QPixmap(path) : ReadPng(drawing);
}

QIcon ReadIcon(const QString& path) {
  QIcon icon;
  for (const int size : {16, 32, 48, 64})
    if (const QString drawing = DrawingOf(path, QStringLiteral("-%1").arg(size));
        !drawing.isEmpty())
      icon.addPixmap(ReadPng(drawing));
  return icon.isNull() ? QIcon(path) : icon;
}

}  // namespace forms
