// SPDX-License-Identifier: GPL-3.0-or-later
// The face pictures: read from the icon files of the data folder, our own drawing without them.
#include "lending/face_picture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "forms/drawn_pictures.h"
#include "tests/support/temp_data_dir.h"

namespace {

// Checks where the lending faces come from: a readable icon file in the data folder, or else the
// built-in drawing. Pictures are compared as images of one pixel format, so only their pixels
// count. The test takes one folder from no icons, through one good and one broken file, to a
// replaced icon, so its steps must stay in this order.
QImage Pixels(const QPixmap& picture) {
  return picture.toImage().convertToFormat(QImage::Format_ARGB32);
}

// Encodes a plain 32 by 32 image in memory. With a single colour, one pixel is enough to recognise
// it later.
QByteArray IconFileOf(QColor color) {
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, "ICO"));
  return bytes;
}

TEST(FacePicture, IconFilesOfTheDataDirectoryOrOurOwnFaces) {
  testing_support::TempDataDir dir;
  const QImage ownDue = Pixels(forms::ReadPicture(QStringLiteral(":/lending/face-due.svg")));
  const QImage ownNoneDue =
      Pixels(forms::ReadPicture(QStringLiteral(":/lending/face-none-due.svg")));
  ASSERT_EQ(ownDue.size(), QSize(32, 32));
  // If the two drawings were equal, the comparisons below could not tell the due face from the
  // other.
  ASSERT_NE(ownDue, ownNoneDue);

  EXPECT_EQ(Pixels(lending::FacePicture(dir.folder(), true)), ownDue) << "no icon files";
  EXPECT_EQ(Pixels(lending::FacePicture(dir.folder(), false)), ownNoneDue);

  dir.write(QStringLiteral("Face01.ico"), IconFileOf(Qt::red));
  dir.write(QStringLiteral("Face03.ico"), QByteArray("not an icon"));
  const QImage due = Pixels(lending::FacePicture(dir.folder(), true));
  ASSERT_EQ(due.size(), QSize(32, 32));
  EXPECT_EQ(QColor(due.pixel(5, 5)), QColor(Qt::red));
  EXPECT_EQ(Pixels(lending::FacePicture(dir.folder(), false)), ownNoneDue) << "an unreadable file";

  // A picture remembered from the earlier call would still be red.
  dir.write(QStringLiteral("Face01.ico"), IconFileOf(Qt::blue));
  EXPECT_EQ(QColor(Pixels(lending::FacePicture(dir.folder(), true)).pixel(5, 5)), QColor(Qt::blue))
      << "read again each time";
}

}  // namespace
