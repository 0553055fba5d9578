// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files that one command writes into a folder, all or none: each is written as a new file
// beside its name first (records/new_file.h: created afresh, never through a link, synchronised),
// and only when every one of them is whole are they put in place, without following a link:
// a table replaces only the user's own regular file of its name (Replace), a data file takes
// only a name that nothing stands under (Create). What is not put in place is removed again.

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

#include "records/file_status.h"
#include "records/new_file.h"

namespace csv {

class NewFiles {
 public:
  enum class Mode {
    Create,   // nothing of that name may exist yet, not even a link
    Replace,  // the user's own file of that name is replaced
  };
  NewFiles(QString folder, Mode mode);
  ~NewFiles();
  NewFiles(const NewFiles&) = delete;
  NewFiles& operator=(const NewFiles&) = delete;

  // Starts the file that is to become `name` in the folder.
  records::FileStatus begin(const QString& name);
  // Adds bytes to the file begun last.
  records::FileStatus write(QByteArrayView bytes);
  // Finishes the file begun last.
  records::FileStatus end();
  // Puts every finished file in place. On a failure none is left in place (Create) and the
  // files not in place are removed.
  records::FileStatus putInPlace();
  // Removes every file that is not in place (as the end of the object does).
  void discard();

 private:
  records::FileStatus flush();

  QString folder_;
  Mode mode_;
  std::vector<std::unique_ptr<records::NewFile>> files_;
  QByteArray buffer_;
};

}  // namespace csv
