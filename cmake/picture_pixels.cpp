// SPDX-License-Identifier: GPL-3.0-or-later
// picture_pixels PNG PIXELS: turns a picture drawn when the program is built into the pixels that
// the program shows (forms/drawn_pictures.h reads them), so that starting it decodes no PNG. The
// file holds the width, the height, Qt's image format and the number of colours of its table as
// four 32-bit numbers of this machine, then the table (each colour as a 32-bit ARGB number) and
// the rows of pixels. A picture of at most 256 colours (every drawing of the program) is kept as
// a byte per pixel into its table; any other in 32 bits a pixel, premultiplied ARGB where it has
// any transparency, else RGB.
#include <QFile>
#include <QImage>
#include <cstdio>

namespace {

QImage Pixels(const QImage& drawn) {
  const QImage full = drawn.convertToFormat(
      drawn.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  const QImage indexed =
      full.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
  // The table only where it keeps every pixel as it is.
  return indexed.convertToFormat(full.format()) == full ? indexed : full;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: picture_pixels PNG PIXELS\n", stderr);
    return 2;
  }
  const QImage drawn(QString::fromLocal8Bit(argv[1]), "png");
  if (drawn.isNull()) {
    std::fprintf(stderr, "picture_pixels: %s is no PNG picture\n", argv[1]);
    return 1;
  }
  const QImage image = Pixels(drawn);
  const QList<QRgb> colours = image.colorTable();
  QByteArray bytes;
  for (const quint32 number : {quint32(image.width()), quint32(image.height()),
                               quint32(image.format()), quint32(colours.size())})
    bytes.append(reinterpret_cast<const char*>(&number), sizeof number);
  bytes.append(reinterpret_cast<const char*>(colours.constData()),
               colours.size() * qsizetype(sizeof(QRgb)));
  const qsizetype row = qsizetype(image.width()) * image.depth() / 8;
  for (int y = 0; y < image.height(); ++y)
    bytes.append(reinterpret_cast<const char*>(image.constScanLine(y)), row);
  QFile pixels(QString::fromLocal8Bit(argv[2]));
  if (!pixels.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      pixels.write(bytes) != bytes.size() || !pixels.flush()) {
    std::fprintf(stderr, "picture_pixels: %s cannot be written\n", argv[2]);
    return 1;
  }
  return 0;
}
