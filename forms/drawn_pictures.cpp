// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/drawn_pictures.h"

#include <QFile>
#include <QImage>

namespace forms {

namespace {

// The drawing of an SVG with `suffix` before ".pixels", or empty when there is none.
QString DrawingOf(const QString& path, const QString& suffix) {
  if (!path.endsWith(QLatin1String(".svg"))) return {};
  const QString drawing = path.chopped(4) + suffix + QStringLiteral(".pixels");
  return QFile::exists(drawing) ? drawing : QString();
}

// The pixels of a drawing as cmake/picture_pixels.cpp wrote them: its width, height, image
// format and number of colours, its colour table and its rows. Copied as they are, with no
// decoding.
QPixmap ReadPixels(const QString& path) {
  QFile file(path);
  quint32 header[4] = {};
  if (!file.open(QIODevice::ReadOnly) ||
      file.read(reinterpret_cast<char*>(header), sizeof header) != qint64(sizeof header) ||
      header[3] > 256)
    return {};
  QImage image{int(header[0]), int(header[1]), QImage::Format(header[2])};
  if (image.isNull() || (image.depth() != 8 && image.depth() != 32)) return {};
  QList<QRgb> colours(header[3]);
  const qint64 table = qint64(colours.size()) * qint64(sizeof(QRgb));
  if (file.read(reinterpret_cast<char*>(colours.data()), table) != table) return {};
  if (!colours.isEmpty()) image.setColorTable(colours);
  const qint64 row = qint64(image.width()) * image.depth() / 8;
  for (int y = 0; y < image.height(); ++y)
    if (file.read(reinterpret_cast<char*>(image.scanLine(y)), row) != row) return {};
  return QPixmap::fromImage(std::move(image));
}

}  // namespace

QPixmap ReadPicture(const QString& path) {
  const QString drawing = DrawingOf(path, QString());
  return drawing.isEmpty() ? QPixmap(path) : ReadPixels(drawing);
}

QIcon ReadIcon(const QString& path) {
  QIcon icon;
  for (const int size : {16, 32, 48, 64})
    if (const QString drawing = DrawingOf(path, QStringLiteral("-%1").arg(size));
        !drawing.isEmpty())
      icon.addPixmap(ReadPixels(drawing));
  return icon.isNull() ? QIcon(path) : icon;
}

}  // namespace forms
