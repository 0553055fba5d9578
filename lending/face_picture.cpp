// SPDX-License-Identifier: GPL-3.0-or-later
#include "lending/face_picture.h"

#include <QImage>

#include "records/data_directory.h"

namespace lending {

QPixmap FacePicture(bool loanDue) {
  const QString file = loanDue ? QStringLiteral("Face01.ico") : QStringLiteral("Face03.ico");
  // Read past the pixmap cache, which would keep showing a file that has since been replaced.
  QPixmap face = QPixmap::fromImage(QImage(records::ResolveDataFile(file)));
  if (face.isNull())
    face.load(loanDue ? QStringLiteral(":/lending/face-due.svg")
                      : QStringLiteral(":/lending/face-none-due.svg"));
  return face;
}

}  // namespace lending
