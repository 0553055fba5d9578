// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A folder of the program's own in the temporary folder ($TMPDIR, else /tmp), which only the
// user may enter (mode 0700), for a library that insists on opening its files by name: no one
// else can put a link or a file of theirs among them. It goes, with what it holds, with the
// object.

#include <QString>

#include "records/file_status.h"

namespace records {

class PrivateFolder {
 public:
  PrivateFolder() = default;
  ~PrivateFolder();
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  // Makes the folder under a new name and checks that it is the user's own folder that no one
  // else may enter; FolderNotMade, naming the temporary folder, when it cannot be made.
  FileStatus create();
  const QString& path() const { return path_; }
  QString filePath(const QString& name) const;
  // Removes the folder and the files in it.
  void remove();

 private:
  QString path_;
};

}  // namespace records
