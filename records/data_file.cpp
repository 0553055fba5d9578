// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>

#include "records/data_directory.h"
#include "records/file_calls.h"
#include "records/file_lock.h"
#include "records/rollback_journal.h"

namespace records {

namespace {

bool IsPermissionError(int error) {
  return error == EACCES || error == EPERM || error == EROFS;
}

int OpenPath(const QString& path, int flags) {
  const QByteArray encoded = QFile::encodeName(path);
  int fd;
  do {
    fd = os::Open(encoded.constData(), flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// The length of a regular file; a device has none.
bool FileLength(int fd, std::int64_t& bytes) {
  struct stat info {};
  if (os::FStat(fd, &info) != 0) return false;
  bytes = S_ISREG(info.st_mode) ? std::int64_t(info.st_size) : 0;
  return true;
}

// Reads `length` bytes at `offset` into `out`; what lies beyond the end stays as it is.
int ReadFully(int fd, std::int64_t offset, int length, char* out) {
  size_t done = 0;
  return os::ReadFully(fd, off_t(offset), out, size_t(length), done);
}

}  // namespace

FileStatus DataFile::open(const QString& name, Sharing sharing) {
  close();
  name_ = name;
  path_ = ResolveDataFile(name);
  fd_ = OpenPath(path_, O_RDWR | O_CREAT);
  if (fd_ >= 0) {
    // Locked before anything else touches the file: what another program is writing, its journal
    // included, stays its own.
    if (sharing == Sharing::Exclusive && LockForWriting(fd_) == FileLock::HeldElsewhere) {
      readOnly_ = heldElsewhere_ = true;
      return FileStatus::Failure(FileStatus::Problem::HeldElsewhere, name_);
    }
    return playBackJournal();
  }

  const int writeError = errno;
  if (IsPermissionError(writeError)) {
    fd_ = OpenPath(path_, O_RDONLY);
    if (fd_ >= 0) {
      readOnly_ = true;
      FileStatus status = FileStatus::Failure(FileStatus::Problem::NoPermission, name_, writeError);
      return RollbackJournal::WholeJournalBeside(path_) ? status.notRestored() : status;
    }
    // A missing file that the folder does not let us create.
    if (errno == ENOENT) {
      return FileStatus::FromErrno(writeError, name_).inFolder(QFileInfo(path_).absolutePath());
    }
    return FileStatus::Failure(FileStatus::Problem::NotOpen, name_, errno);
  }
  if (writeError == ENOSPC || writeError == EDQUOT) return FileStatus::FromErrno(writeError, name_);
  return FileStatus::Failure(FileStatus::Problem::NotOpen, name_, writeError);
}

FileStatus DataFile::playBackJournal() {
  if (!journaled_) return FileStatus::Success();
  const int error = RollbackJournal::PlayBack(path_, fd_);
  unrestored_ = error != 0;
  return unrestored_ ? FileStatus::FromErrno(error, name_).notRestored() : FileStatus::Success();
}

void DataFile::close() {
  if (fd_ >= 0) {
    ReleaseLock(fd_);
    os::Close(fd_);
  }
  fd_ = -1;
  readOnly_ = heldElsewhere_ = false;
  unrestored_ = false;
}

FileStatus DataFile::size(std::int64_t& bytes) const {
  bytes = 0;
  if (fd_ < 0) return FileStatus::Failure(FileStatus::Problem::NotOpen, name_);
  if (!FileLength(fd_, bytes)) return FileStatus::FromErrno(errno, name_);
  return FileStatus::Success();
}

FileStatus DataFile::readAt(std::int64_t offset, int length, QByteArray& out) const {
  out = QByteArray(length, '\0');
  if (fd_ < 0) return FileStatus::Failure(FileStatus::Problem::NotOpen, name_);
  if (const int error = ReadFully(fd_, offset, length, out.data()); error != 0) {
    out.fill('\0');
    return FileStatus::FromErrno(error, name_);
  }
  return FileStatus::Success();
}

// The write lands whole or not at all: the bytes it replaces are kept, in memory and in the
// journal, and put back when any step fails. A crash in the middle leaves the journal, which the
// next opening plays back.
FileStatus DataFile::writeAt(std::int64_t offset, QByteArrayView bytes) {
  if (fd_ < 0) return FileStatus::Failure(FileStatus::Problem::NotOpen, name_);
  if (heldElsewhere_) return FileStatus::Failure(FileStatus::Problem::HeldElsewhere, name_);
  if (readOnly_) return FileStatus::Failure(FileStatus::Problem::NoPermission, name_, EACCES);
  // A former write that could not be undone is undone first.
  if (unrestored_) {
    if (FileStatus played = playBackJournal(); !played.ok()) return played;
  }

  JournalEntry entry;
  entry.offset = offset;
  if (!FileLength(fd_, entry.formerLength)) return FileStatus::FromErrno(errno, name_);
  const std::int64_t replaced =
      std::max<std::int64_t>(0, std::min<std::int64_t>(bytes.size(), entry.formerLength - offset));
  entry.oldBytes = QByteArray(qsizetype(replaced), '\0');
  if (const int error = ReadFully(fd_, offset, int(replaced), entry.oldBytes.data()); error != 0)
    return FileStatus::FromErrno(error, name_);

  RollbackJournal journal(path_);
  if (journaled_) {
    // In a folder that takes no new file the record is still written, though without a journal.
    const int error = journal.keep(entry);
    const bool noJournal = error == EACCES && !QFileInfo::exists(RollbackJournal::PathFor(path_));
    if (error != 0 && !noJournal) return FileStatus::FromErrno(error, name_);
  }

  int error = os::WriteFully(fd_, off_t(offset), bytes.data(), size_t(bytes.size()));
  if (error == 0) error = os::SyncData(fd_);
  if (error == 0) error = journal.discard();
  if (error == 0) return FileStatus::Success();

  if (RestoreEntry(fd_, entry) != 0) {
    // The journal stays and is played back before the next write or at the next opening.
    unrestored_ = journal.kept();
    return FileStatus::FromErrno(error, name_).notRestored();
  }
  journal.discard();
  return FileStatus::FromErrno(error, name_);
}

}  // namespace records
