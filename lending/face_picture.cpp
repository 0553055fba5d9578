// SPDX-License-Identifier: GPL-3.0-or-later
#include "lending/face_picture.h"

#include <QFileInfo>
#include <QImageReader>

#include "forms/drawn_pictures.h"

namespace lending {

QPixmap FacePicture(const records::DataFolder& folder, bool loanDue) {
  const QString file = loanDue ? QStringLiteral("Face01.ico") : QStringLiteral("Face03.ico");
  // Read past the pixmap cache, which would keep showing a file that has since been replaced, and
  // as an icon file by name: Qt would load every image plugin to ask which one reads it, and
  // tries every format's file name when the file is missing.
  const QString path = folder.resolve(file);
  QPixmap face;
  if (QFileInfo::exists(path)) {
    QImageReader reader(path, "ico");
    reader.setAutoDetectImageFormat(false);
    face = QPixmap::fromImage(reader.read());
  }
  if (face.isNull())
    face = forms::ReadPicture(loanDue ? QStringLiteral(":/lending/face-due.svg")
                                      : QStringLiteral(":/lending/face-none-due.svg"));
  return face;
}

}  // namespace lending
