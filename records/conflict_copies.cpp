// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/conflict_copies.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <string>

#include "records/file_calls.h"
#include "records/new_file.h"
#include "records/state_folder.h"

namespace records {

namespace {

// Copies that share a name are told apart by a number before the extension.
QString NumberedName(const QString& name, int n) {
  if (n == 1) return name;
  // Only the last dot counts, and not one at the very start: for n = 2, "a.b.dat" becomes "a.b
  // (2).dat", while ".dat" becomes ".dat (2)".
  const qsizetype dot = name.lastIndexOf(u'.');
  const QString suffix = QStringLiteral(" (%1)").arg(n);
  return dot > 0 ? name.first(dot) + suffix + name.sliced(dot) : name + suffix;
}

QByteArray Encoded(const QString& path) {
  return QFile::encodeName(path);
}

// Renames `from` to `to` unless something is there; where the file system cannot rename so, a
// second name and the removal of the first do the same. 0 or the errno.
int RenameUnlessTaken(const QByteArray& from, const QByteArray& to) {
  if (os::RenameWithoutReplacing(from.constData(), to.constData()) == 0) return 0;
  // These two errors mean that this kind of rename is not supported here. Any other, EEXIST among
  // them, goes back to the caller, which then tries the next number.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A link also fails with EEXIST when the name is taken, so this way replaces nothing either. The
  // first name goes only after the second exists.
  if (os::Link(from.constData(), to.constData()) != 0) return errno;
  return os::RemoveEntry(from.constData());
}

// Copies what `fd` holds into a new file in `folder` (NewFile) under the first free numbered
// name.
FileStatus CopyInto(int fd, const QString& folder, const QString& name, QString& keptAs) {
  FileStatus status;
  for (int n = 1; n <= 1000; ++n) {
    NewFile copy(folder, NumberedName(name, n), Placing::NoReplace, 0600, name);
    status = copy.create();
    char buffer[65536];
    // The position is passed with each read and starts at 0 for every name tried, so a new attempt
    // copies the whole file again.
    for (off_t at = 0; status.ok();) {
      size_t done = 0;
      if (const int error = os::ReadFully(fd, at, buffer, sizeof buffer, done); error != 0) {
        status = FileStatus::Failure(FileStatus::Problem::NotRead, name, error);
        break;
      }
      // No bytes and no error mean the end of the file.
      if (done == 0) break;
      status = copy.write(QByteArrayView(buffer, qsizetype(done)));
      at += off_t(done);
    }
    // The copy gets its place only when every read and write went well.
    if (status.ok()) status = copy.place();
    if (status.ok()) {
      keptAs = copy.path();
      return status;
    }
    // Only a taken name is worth another number; a full disk, say, would fail the same way under
    // each.
    if (status.osError() != EEXIST) return status;
  }
  return status;
}

}  // namespace

// A folder that cannot be listed gives an empty list, the same as one without copies.
std::vector<ConflictCopy> FindConflictCopies(const DataFolder& folder, const QString& dataName) {
  std::vector<ConflictCopy> copies;
  std::vector<std::string> names;
  if (os::ListFolder(Encoded(folder.path()).constData(), names) != 0) return copies;
  for (const std::string& entry : names) {
    const QString name = QFile::decodeName(entry.c_str());
    const std::optional<SyncEngine> engine = ConflictCopyEngine(name, dataName);
    if (!engine) continue;
    struct stat info {};
    // LStat looks at the entry itself, so a symbolic link is passed over like a folder, even when
    // it leads to a regular file.
    if (os::LStat(Encoded(folder.filePath(name)).constData(), &info) != 0 || !S_ISREG(info.st_mode))
      continue;
    copies.push_back({dataName, name, *engine});
  }
  // A folder is listed in no particular order; sorting gives the same list each time.
  std::sort(copies.begin(), copies.end(),
            [](const ConflictCopy& a, const ConflictCopy& b) { return a.copyName < b.copyName; });
  return copies;
}

QString SetAsideFolder() {
  return QDir(ProgramStateFolder()).filePath(QStringLiteral("conflict-copies"));
}

// Tries a rename first, which moves the file without copying its bytes, and falls back to copy and
// remove. `keptAs` is set once the file has its new name, so it can be filled in even when
// removing the old entry then fails.
FileStatus SetConflictCopyAside(const DataFolder& folder, const QString& copyName,
                                QString& keptAs) {
  const QString target = SetAsideFolder();
  if (const int error = os::MakeFolders(Encoded(target).constData(), 0700); error != 0)
    return FileStatus::Failure(FileStatus::Problem::FolderNotMade, target, error);
  const QByteArray from = Encoded(folder.filePath(copyName));
  int error = 0;
  for (int n = 1; n <= 1000; ++n) {
    const QString candidate = QDir(target).filePath(NumberedName(copyName, n));
    error = RenameUnlessTaken(from, Encoded(candidate));
    if (error == 0) {
      keptAs = candidate;
      os::SyncFolder(Encoded(target).constData());
      os::SyncFolder(Encoded(folder.path()).constData());
      return FileStatus::Success();
    }
    if (error != EEXIST) break;
  }
  // EXDEV is a rename across file systems, and EPERM is what a link gives where the file system
  // has no hard links; both can still be copied. EEXIST after all 1000 names ends here too.
  if (error != EXDEV && error != EPERM)
    return FileStatus::FromErrno(error, copyName).inFolder(target, true);

  // Another disk: a copy first, and the data folder's entry removed only once it is kept.
  const int fd = os::Open(from.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return FileStatus::Failure(FileStatus::Problem::NotRead, copyName, errno);
  struct stat opened {};
  // Asked of the open descriptor, not the name, so the file checked is the very one that is
  // copied.
  if (os::FStat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    const int refused = S_ISREG(opened.st_mode) ? errno : EINVAL;
    os::Close(fd);
    return FileStatus::Failure(FileStatus::Problem::NotRead, copyName, refused);
  }
  const FileStatus copied = CopyInto(fd, target, copyName, keptAs);
  os::Close(fd);
  // On failure the data folder's entry has not been touched.
  if (!copied.ok()) return copied;
  struct stat now {};
  // The name may stand for another file by now, put there during the copying. Only the file that
  // was copied is removed; a different one stays, and the call still succeeds because the copy is
  // kept.
  if (os::LStat(from.constData(), &now) == 0 && os::SameFile(now, opened)) {
    if (const int removed = os::RemoveEntry(from.constData()); removed != 0)
      return FileStatus::FromErrno(removed, copyName);
    os::SyncFolder(Encoded(folder.path()).constData());
  }
  return FileStatus::Success();
}

}  // namespace records
