// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A new file that the program or a tool writes (a PDF, a table, a workbook, a set-aside copy),
// written so that no one else's link or file is ever written through or replaced: it is created
// under a name of its own beside its place, in the folder opened once and addressed through that
// descriptor, exclusively and never through a link (O_CREAT|O_EXCL|O_NOFOLLOW); its bytes go
// through the file's descriptor only and are synchronised; then it is renamed to its name without
// following a link there. Where nothing may be replaced, the rename refuses to replace
// (RENAME_NOREPLACE); otherwise it replaces only a regular file of the user's own, whose
// permission bits the new file takes over. A link under the name is never followed nor
// replaced; another user's link is refused with its owner named. What is not put in place is
// removed again.

#include <sys/types.h>

#include <QByteArray>
#include <QString>

#include "records/file_status.h"

namespace records {

// What a new file may find under its name.
enum class Placing {
  NoReplace,   // nothing at all, not even a link
  ReplaceOwn,  // nothing, or a regular file of the user's own that it replaces
};

class NewFile {
 public:
  // The file that is to become `name` in `folder`, reported as `shownName` (its path when empty),
  // created with `mode` (less the umask).
  NewFile(QString folder, QString name, Placing placing, mode_t mode = 0600,
          QString shownName = {});
  ~NewFile();
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  // Opens the folder and creates the file's copy beside its name.
  FileStatus create();
  bool isOpen() const { return fd_ >= 0; }
  // Adds `bytes` at the end of what was written.
  FileStatus write(QByteArrayView bytes);
  qint64 written() const { return written_; }
  // Waits until every byte has reached the disk, then puts the file under its name (see above),
  // makes the folder's entry durable and closes the file. On a failure nothing is left behind
  // (but the copy, when the disk is gone for good).
  FileStatus place();
  // Removes the copy unless it is in place (as the end of the object does).
  void discard();

  // The file's place and what it is reported as.
  QString path() const;
  const QString& shownName() const { return shownName_; }

 private:
  FileStatus failed(int error) const;
  FileStatus moveIntoPlace();
  // 0 when `name` is the open file, -1 when it is another, else the errno of the look.
  int lookAt(const QByteArray& name) const;

  QString folder_;
  QString name_;
  Placing placing_;
  mode_t mode_;
  QString shownName_;
  int folderFd_ = -1;
  int fd_ = -1;
  QByteArray copyName_;  // the copy's name in the folder
  qint64 written_ = 0;
  bool placed_ = false;
};

// Writes `bytes` as the new file `path` in one go (NewFile).
FileStatus WriteNewFile(const QString& path, QByteArrayView bytes, Placing placing,
                        mode_t mode = 0600, const QString& shownName = {});

}  // namespace records
