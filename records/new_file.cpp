// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/new_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>

#include "records/file_calls.h"

namespace records {

namespace {

bool IsPermissionError(int error) {
  return error == EACCES || error == EPERM || error == EROFS;
}

FileStatus::Taken TakenBy(const struct stat& info) {
  const bool own = info.st_uid == ::geteuid();
  if (S_ISLNK(info.st_mode)) return own ? FileStatus::Taken::Link : FileStatus::Taken::ForeignLink;
  if (S_ISREG(info.st_mode)) return own ? FileStatus::Taken::File : FileStatus::Taken::ForeignFile;
  if (S_ISDIR(info.st_mode)) return FileStatus::Taken::Folder;
  return FileStatus::Taken::Other;
}

// What a look at a name finds when another file stands under it.
constexpr int kNotOurs = -1;

}  // namespace

NewFile::NewFile(QString folder, QString name, Placing placing, mode_t mode, QString shownName)
    : folder_(std::move(folder)),
      name_(std::move(name)),
      placing_(placing),
      mode_(mode),
      shownName_(std::move(shownName)) {
  if (shownName_.isEmpty()) shownName_ = QDir::toNativeSeparators(path());
}

NewFile::~NewFile() {
  discard();
}

QString NewFile::path() const {
  return QDir(folder_).filePath(name_);
}

FileStatus NewFile::failed(int error) const {
  const FileStatus status = FileStatus::FromErrno(error, shownName_);
  return status.problem() == FileStatus::Problem::NoPermission ? status.inFolder(folder_) : status;
}

FileStatus NewFile::create() {
  discard();
  placed_ = false;
  written_ = 0;
  folderFd_ = os::Open(QFile::encodeName(folder_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd_ < 0) return failed(errno);
  // A name of its own beside the file, taken only when nothing, not even a link, has it.
  const QByteArray name = QFile::encodeName(name_);
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    copyName_ =
        '.' + name + '.' +
        QByteArray::number(QRandomGenerator::global()->generate(), 16).rightJustified(8, '0') +
        ".tmp";
    fd_ = os::OpenAt(folderFd_, copyName_.constData(),
                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode_);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    const int error = errno;
    copyName_.clear();
    discard();
    return failed(error);
  }
  return FileStatus::Success();
}

FileStatus NewFile::write(QByteArrayView bytes) {
  if (fd_ < 0) return FileStatus::Failure(FileStatus::Problem::NotOpen, shownName_, EBADF);
  if (const int error = os::WriteFully(fd_, off_t(written_), bytes.data(), size_t(bytes.size()));
      error != 0)
    return failed(error);
  written_ += bytes.size();
  return FileStatus::Success();
}

int NewFile::lookAt(const QByteArray& name) const {
  struct stat open {
  }, named{};
  if (os::FStat(fd_, &open) != 0 || os::StatAt(folderFd_, name.constData(), &named) != 0)
    return errno;
  return os::SameFile(open, named) ? 0 : kNotOurs;
}

FileStatus NewFile::moveIntoPlace() {
  const QByteArray name = QFile::encodeName(name_);
  const FileStatus swapped =
      FileStatus::Failure(FileStatus::Problem::NameSwapped, shownName_)
          .with({QDir::toNativeSeparators(QDir(folder_).filePath(QFile::decodeName(copyName_)))});
  // Something that appears under the name between the look and the rename is looked at again.
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (const int looked = lookAt(copyName_); looked != 0)
      return looked == kNotOurs || looked == ENOENT ? swapped : failed(looked);
    struct stat there {};
    int result;
    if (os::StatAt(folderFd_, name.constData(), &there) == 0) {
      const FileStatus::Taken taken = TakenBy(there);
      if (placing_ == Placing::NoReplace || taken != FileStatus::Taken::File)
        return FileStatus::NameTakenBy(taken, shownName_, unsigned(there.st_uid));
      if (os::FChmod(fd_, there.st_mode & 07777) != 0) return failed(errno);
      // Renaming over a name replaces the entry itself: a link put there meanwhile is not
      // followed.
      result = os::RenameAt(folderFd_, copyName_.constData(), name.constData(), 0);
    } else if (errno != ENOENT) {
      return failed(errno);
    } else {
      result = os::RenameAt(folderFd_, copyName_.constData(), name.constData(), RENAME_NOREPLACE);
      // A file system that cannot refuse to replace in a rename: a second name, which can.
      if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
        result = os::LinkAt(folderFd_, copyName_.constData(), name.constData());
        if (result == 0) os::RemoveAt(folderFd_, copyName_.constData());
      }
    }
    if (result != 0) {
      if (errno == EEXIST) continue;
      const int error = errno;
      const FileStatus status = FileStatus::FromErrno(error, shownName_);
      return IsPermissionError(error) ? status.inFolder(folder_, true) : status;
    }
    placed_ = true;
    // The file is in place; only a look that finds another file there says otherwise.
    const int looked = lookAt(name);
    return looked == kNotOurs || looked == ENOENT ? swapped : FileStatus::Success();
  }
  return FileStatus::NameTakenBy(FileStatus::Taken::Other, shownName_, 0);
}

FileStatus NewFile::place() {
  if (fd_ < 0) return FileStatus::Failure(FileStatus::Problem::NotOpen, shownName_, EBADF);
  if (const int error = os::SyncData(fd_); error != 0) return failed(error);
  const FileStatus status = moveIntoPlace();
  // The new entry is made durable where the folder can be synchronised; the file is in place
  // and whole either way, so a folder that cannot be waited for does not undo it.
  if (status.ok()) {
    int result;
    do {
      result = os::FSync(folderFd_);
    } while (result != 0 && errno == EINTR);
  }
  discard();
  return status;
}

void NewFile::discard() {
  if (fd_ >= 0) {
    // The copy's name goes, even when someone else put something under it: it is no name of
    // theirs.
    if (!placed_ && !copyName_.isEmpty()) os::RemoveAt(folderFd_, copyName_.constData());
    os::Close(fd_);
  }
  fd_ = -1;
  if (folderFd_ >= 0) os::Close(folderFd_);
  folderFd_ = -1;
  copyName_.clear();
}

FileStatus WriteNewFile(const QString& path, QByteArrayView bytes, Placing placing, mode_t mode,
                        const QString& shownName) {
  const QFileInfo info(path);
  NewFile file(info.absolutePath(), info.fileName(), placing, mode, shownName);
  FileStatus status = file.create();
  if (status.ok()) status = file.write(bytes);
  if (status.ok()) status = file.place();
  return status;
}

}  // namespace records
