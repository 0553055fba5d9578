// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one-program lock of a data folder: the program that has a folder open holds it for as long
// as it runs, and the system lets it go when that program ends in any way. What changes a
// folder's files behind an open program's back (a restore of a backup, an undo from the command
// line) takes it for its own run first, and is refused while another program holds it, even one
// that holds no data file's lock (the lending register only reads Pujc.dat while it is hidden).
//
// The lock is a file locked with flock beside the socket through which a later start of the
// program reaches the one that holds the folder, in a folder that only this user can enter: the
// session's runtime folder (XDG_RUNTIME_DIR) when it is one, else "tamvero-<uid>" in the folder
// for temporary files, made with mode 0700, else "tamvero" in ~/.cache; a folder of another
// owner, open to others, or a link in place of it is never used, and the lock is never opened
// through a link.

#include <QByteArray>
#include <QString>

namespace records {

// The private folder the lock and the socket live in (made when missing); empty when there is
// none that can be trusted.
QString OneProgramFolder();
// The folder's full path with every link on the way resolved, or its absolute path while it is
// missing: the name by which a program holds a folder.
QString CanonicalFolderPath(const QString& folder);
// The socket's path for a data folder: the same for every path to the folder; empty without a
// private folder.
QString FolderSocketPath(const QString& folder);

class FolderLock {
 public:
  enum class Result {
    Taken,            // this program now holds the folder
    HeldHere,         // this program held it already, through another lock
    HeldElsewhere,    // another program holds it
    NoPrivateFolder,  // there is no private folder for the lock
    Unusable,         // the lock file cannot be opened or locked (error())
  };

  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Takes the lock of `folder` without waiting.
  Result take(const QString& folder);
  // Lets the lock go (also when the object goes).
  void release();
  // The lock file's path and why it could not be used (Unusable).
  const QByteArray& path() const { return path_; }
  int error() const { return error_; }

 private:
  int fd_ = -1;
  QByteArray path_;
  int error_ = 0;
};

// Holds `folder` in `lock` for an action that must not run beside a program that has the folder
// open, unless this program holds it already. Empty when the action may go on, else why not, in
// Czech. Where no lock can be had at all, nothing can tell, and the action goes on as the program
// itself does then (the data files' own locks still keep it from one that another program has
// open for writing).
QString HoldFolderForChange(FolderLock& lock, const QString& folder);

}  // namespace records
