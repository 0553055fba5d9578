// SPDX-License-Identifier: GPL-3.0-or-later
#include "lending/face_picture.h"

#include <QFile>
#include <QImageReader>

#include "forms/drawn_pictures.h"
#include "records/file_calls.h"
#include "records/link_rule.h"

namespace lending {

QPixmap FacePicture(const records::DataFolder& folder, bool loanDue) {
  const QString file = loanDue ? QStringLiteral("Face01.ico") : QStringLiteral("Face03.ico");
  // Read past the pixmap cache, which would keep showing a file that has since been replaced, and
  // as an icon file by name: Qt would load every image plugin to ask which one reads it, and
  // tries every format's file name when the file is missing.
  const QString path = folder.resolve(file);
  QPixmap face;
  // Another user's link is refused as every file's is (records/link_rule.h).
  int fd = -1;
  if (records::OpenForReading(path, file, fd).ok() && fd >= 0) {
    QFile device;
    if (device.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
      QImageReader reader(&device, "ico");
      reader.setAutoDetectImageFormat(false);
      face = QPixmap::fromImage(reader.read());
    } else {
      records::os::Close(fd);
    }
  }
  if (face.isNull())
    face = forms::ReadPicture(loanDue ? QStringLiteral(":/lending/face-due.svg")
                                      : QStringLiteral(":/lending/face-none-due.svg"));
  return face;
}

}  // namespace lending
