// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files that one command writes into a folder, all or none: each is written into a new
// temporary file beside its name first, and only when every one of them is whole are they put in
// place. A temporary file is created afresh (never through a link); putting it in place never
// follows a link either: a link under the name is replaced (Replace) or refused as a file that
// exists (Create). What is not put in place is removed again.

#include <QByteArray>
#include <QString>
#include <vector>

#include "records/file_status.h"

namespace csv {

class NewFiles {
 public:
  enum class Mode {
    Create,   // a file of that name must not exist yet
    Replace,  // a file of that name is replaced
  };
  NewFiles(QString folder, Mode mode);
  ~NewFiles();
  NewFiles(const NewFiles&) = delete;
  NewFiles& operator=(const NewFiles&) = delete;

  // Starts the file that is to become `name` in the folder.
  records::FileStatus begin(const QString& name);
  // The temporary file of the file begun last, for a library that writes it by its path.
  QString temporaryPath() const;
  // Adds bytes to the file begun last.
  records::FileStatus write(QByteArrayView bytes);
  // Finishes the file begun last: every byte on the disk.
  records::FileStatus end();
  // Puts every finished file in place. On a failure none is left in place (Create) and the
  // temporary files are removed.
  records::FileStatus putInPlace();
  // Removes every temporary file that is not in place (as the end of the object does).
  void discard();

 private:
  struct File {
    QString name;
    QByteArray temporary;  // its path
    QByteArray final;
    bool inPlace = false;
    bool linked = false;  // put in place as a second name of its temporary file
  };
  records::FileStatus flush();
  records::FileStatus failed(int error) const;
  QString pathOf(const QString& name) const;

  QString folder_;
  Mode mode_;
  std::vector<File> files_;
  int fd_ = -1;
  qint64 written_ = 0;
  QByteArray buffer_;
};

}  // namespace csv
