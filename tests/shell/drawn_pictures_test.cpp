// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own pictures and window icons, drawn when it was built and shown from their
// pixels: each is, pixel for pixel, the picture that its drawing (the PNG file of the build) gives.
#include "forms/drawn_pictures.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// The PNG file of the build as a picture on the screen.
QImage ShownDrawing(const char* png) {
  const QImage drawn(QStringLiteral(DRAWN_ROOT "/%1").arg(QLatin1String(png)), "png");
  EXPECT_FALSE(drawn.isNull()) << png;
  return QPixmap::fromImage(drawn).toImage();
}

TEST(DrawnPictures, AreThePixelsOfTheirDrawings) {
  const struct {
    const char* svg;
    const char* png;
  } pictures[] = {
      {":/tamvero/decoration.svg", "shell/drawn/decoration.png"},
      {":/tamvero/tamvero-icon.svg", "shell/drawn/tamvero-icon.png"},
      {":/lending/face-due.svg", "lending/drawn/face-due.png"},
      {":/lending/face-none-due.svg", "lending/drawn/face-none-due.png"},
      {":/lending/arrow-left.svg", "lending/drawn/arrow-left.png"},
  };
  for (const auto& picture : pictures) {
    SCOPED_TRACE(picture.svg);
    const QImage shown = forms::ReadPicture(QString::fromLatin1(picture.svg)).toImage();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown, ShownDrawing(picture.png));
  }
}

TEST(DrawnPictures, WindowIconHasEveryDrawnSize) {
  const QIcon icon = forms::ReadIcon(QStringLiteral(":/tamvero/tamvero-icon.svg"));
  for (const int size : {16, 32, 48, 64}) {
    SCOPED_TRACE(size);
    const QByteArray png = QByteArrayLiteral("screens/drawn/tamvero-icon-") +
                           QByteArray::number(size) + QByteArrayLiteral(".png");
    EXPECT_EQ(icon.pixmap(size, size).toImage(), ShownDrawing(png.constData()));
  }
}

}  // namespace
