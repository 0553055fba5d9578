// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>

#include "records/file_calls.h"
#include "records/file_lock.h"
#include "records/link_rule.h"
#include "records/own_writes.h"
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

FileStatus DataFile::bind(const QString& name) {
  close();
  name_ = name;
  path_ = folder_.resolve(name);
  createdLeft_ = false;
  journal_.bind(path_, name_);
  return CheckLinks(path_, name_, -1, &throughLink_);
}

FileStatus DataFile::checkOpened() {
  FileStatus links = CheckLinks(path_, name_, fd_);
  if (!links.ok()) {
    // Refused, it goes again if this opening made it.
    closeRemovingIfCreatedEmpty();
    return links;
  }
  // The open file stays the same file: what it is, and which file it is, is looked at once.
  struct stat info {};
  const bool known = os::FStat(fd_, &info) == 0;
  plain_ = known && S_ISREG(info.st_mode);
  identityKnown_ = known;
  device_ = known ? info.st_dev : 0;
  inode_ = known ? info.st_ino : 0;
  return links;
}

FileStatus DataFile::open(const QString& name, Sharing sharing) {
  if (FileStatus links = bind(name); !links.ok()) return links;
  // A name that was no link when it was looked at is not followed when it is opened either: a
  // link put there meanwhile would have the opening create a file wherever it leads.
  const int follow = throughLink_ ? 0 : O_NOFOLLOW;
  // Made only when missing, so that the opening knows a file of its own making.
  fd_ = OpenPath(path_, O_RDWR | follow);
  if (fd_ < 0 && errno == ENOENT) {
    fd_ = OpenPath(path_, O_RDWR | O_CREAT | O_EXCL | follow);
    created_ = fd_ >= 0;
    // Made meanwhile by someone else, or a link that leads nowhere yet: opened as ever.
    if (fd_ < 0 && errno == EEXIST) fd_ = OpenPath(path_, O_RDWR | O_CREAT | follow);
  }
  if (fd_ < 0 && errno == ELOOP && !throughLink_) {
    if (FileStatus links = CheckLinks(path_, name_); !links.ok()) return links;
    errno = ELOOP;
  }
  if (fd_ >= 0) {
    if (FileStatus links = checkOpened(); !links.ok()) return links;
    // Locked before anything else touches the file: what another program is writing, its journal
    // included, stays its own.
    if (sharing == Sharing::Exclusive)
      if (FileStatus locked = LockForWriting(fd_, name_); !locked.ok()) {
        readOnly_ = heldElsewhere_ = true;
        return locked;
      }
    return playBackJournal();
  }

  const int writeError = errno;
  if (IsPermissionError(writeError)) {
    fd_ = OpenPath(path_, O_RDONLY);
    if (fd_ >= 0) {
      if (FileStatus links = checkOpened(); !links.ok()) return links;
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

FileStatus DataFile::openForReading(const QString& name) {
  if (FileStatus links = bind(name); !links.ok()) return links;
  fd_ = OpenPath(path_, O_RDONLY | O_NONBLOCK);
  if (fd_ < 0) {
    return errno == ENOENT ? FileStatus::Success()
                           : FileStatus::Failure(FileStatus::Problem::NotOpen, name_, errno);
  }
  if (FileStatus links = checkOpened(); !links.ok()) return links;
  readOnly_ = true;
  return FileStatus::Success();
}

FileStatus DataFile::playBackJournal() {
  if (!journaled_) return FileStatus::Success();
  // A run is undone before a page: a page is written only when no run is going on.
  FileStatus run = AppendJournal::PlayBack(path_, name_, fd_);
  if (!run.restored()) {
    unrestored_ = true;
    return run;
  }
  FileStatus played = journal_.playBack(fd_);
  unrestored_ = !played.restored();
  return played.ok() ? run : played;
}

void DataFile::close() {
  if (fd_ >= 0) {
    ReleaseLock(fd_);
    os::Close(fd_);
  }
  fd_ = -1;
  created_ = false;
  journal_.close();
  runBegun_ = false;
  readOnly_ = heldElsewhere_ = plain_ = identityKnown_ = false;
  unrestored_ = false;
}

bool DataFile::closeRemovingIfCreatedEmpty() {
  bool left = false;
  if (fd_ >= 0 && created_) {
    // Removed by its name only while that name still leads to this very file, empty, and while
    // the lock keeps other programs from writing it.
    const QByteArray path = QFile::encodeName(path_);
    struct stat open {
    }, named{};
    left = os::FStat(fd_, &open) != 0 || !S_ISREG(open.st_mode) || open.st_size != 0 ||
           os::LStat(path.constData(), &named) != 0 || !os::SameFile(named, open) ||
           os::Unlink(path.constData()) != 0;
  }
  close();
  createdLeft_ = createdLeft_ || left;
  return !createdLeft_;
}

FileStatus DataFile::stillUnderName(bool& same, bool* nothing) const {
  same = false;
  if (nothing != nullptr) *nothing = false;
  if (fd_ < 0) return FileStatus::Failure(FileStatus::Problem::NotOpen, name_);
  struct stat opened {};
  if (!identityKnown_) {
    if (os::FStat(fd_, &opened) != 0) return FileStatus::FromErrno(errno, name_);
  } else {
    opened.st_dev = device_;
    opened.st_ino = inode_;
  }
  // The name as the folder finds it, looked at once: a link there is followed by a second look.
  struct stat named {};
  bool entryKnown = false;
  const QByteArray path = QFile::encodeName(folder_.resolve(name_, named, entryKnown));
  if ((!entryKnown || S_ISLNK(named.st_mode)) && os::Stat(path.constData(), &named) != 0) {
    if (errno != ENOENT) return FileStatus::FromErrno(errno, name_);
    if (nothing != nullptr) *nothing = true;
    return FileStatus::Success();
  }
  same = os::SameFile(named, opened);
  return FileStatus::Success();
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
FileStatus DataFile::readyToWrite() {
  if (fd_ < 0) return FileStatus::Failure(FileStatus::Problem::NotOpen, name_);
  if (heldElsewhere_) return FileStatus::Failure(FileStatus::Problem::HeldElsewhere, name_);
  // A run's journal that died without a wait is waited for before anything is written behind it.
  AppendJournal::SettleDeaths();
  if (readOnly_) return FileStatus::Failure(FileStatus::Problem::NoPermission, name_, EACCES);
  // A sync engine or a backup puts a new version beside the file and renames it over: what is
  // written then into the file still open here would go to no name at all.
  bool same = false;
  if (FileStatus looked = stillUnderName(same); !looked.ok()) return looked;
  if (!same) return FileStatus::Failure(FileStatus::Problem::FileReplaced, name_);
  // A former write that could not be undone is undone first.
  if (unrestored_) {
    FileStatus played = playBackJournal();
    if (unrestored_) return played;
  }
  return FileStatus::Success();
}

FileStatus DataFile::writeAt(std::int64_t offset, QByteArrayView bytes, QByteArray* replaced,
                             std::int64_t lengthSeen) {
  // A former write mended on the way changes the length the caller saw.
  const bool mending = unrestored_;
  if (FileStatus ready = readyToWrite(); !ready.ok()) return ready;
  runBegun_ = false;

  JournalEntry entry;
  if (lengthSeen >= 0 && !mending && identityKnown_) {
    entry.device = quint64(device_);
    entry.inode = quint64(inode_);
    entry.startLength = plain_ ? lengthSeen : 0;
  } else {
    struct stat info {};
    if (os::FStat(fd_, &info) != 0) return FileStatus::FromErrno(errno, name_);
    entry.device = quint64(info.st_dev);
    entry.inode = quint64(info.st_ino);
    entry.startLength = S_ISREG(info.st_mode) ? std::int64_t(info.st_size) : 0;
  }
  entry.offset = offset;
  const std::int64_t within =
      std::max<std::int64_t>(0, std::min<std::int64_t>(bytes.size(), entry.startLength - offset));
  entry.oldBytes = QByteArray(qsizetype(within), '\0');
  if (const int error = ReadFully(fd_, offset, int(within), entry.oldBytes.data()); error != 0)
    return FileStatus::FromErrno(error, name_);
  entry.newBytes = bytes.toByteArray();
  if (replaced != nullptr) *replaced = entry.oldBytes;

  if (journaled_)
    if (FileStatus kept = journal_.keep(entry); !kept.ok()) return kept;

  int error = 0;
  {
    const OwnWrite write(fd_);
    error = os::WriteFully(fd_, off_t(offset), bytes.data(), size_t(bytes.size()));
  }
  if (error == 0) error = os::SyncData(fd_);
  const FileStatus written = error == 0 ? journal_.kill() : FileStatus::FromErrno(error, name_);
  if (written.ok()) return written;

  if (!journal_.restore(fd_, entry).ok()) {
    // The journal stays and is played back before the next write or at the next opening.
    unrestored_ = journal_.live();
    return written.notRestored();
  }
  (void)journal_.kill();
  return written;
}

}  // namespace records

namespace records {

FileStatus DataFile::prepareRun(std::int64_t offset, std::int64_t length,
                                const QByteArray& checksum, AppendRun& run) {
  if (FileStatus ready = readyToWrite(); !ready.ok()) return ready;
  struct stat info {};
  if (os::FStat(fd_, &info) != 0) return FileStatus::FromErrno(errno, name_);
  run.path = path_;
  run.fileName = name_;
  run.startLength = S_ISREG(info.st_mode) ? std::int64_t(info.st_size) : 0;
  run.keptOffset = std::min(offset, run.startLength);
  run.keptBytes = QByteArray(qsizetype(run.startLength - run.keptOffset), '\0');
  if (const int error =
          ReadFully(fd_, run.keptOffset, int(run.keptBytes.size()), run.keptBytes.data());
      error != 0)
    return FileStatus::FromErrno(error, name_);
  const std::int64_t front = std::max<std::int64_t>(0, run.keptOffset - 4096);
  QByteArray inFront(qsizetype(run.keptOffset - front), '\0');
  if (const int error = ReadFully(fd_, front, int(inFront.size()), inFront.data()); error != 0)
    return FileStatus::FromErrno(error, name_);
  run.frontChecksum = AppendJournal::ChecksumOf(inFront);
  run.newOffset = offset;
  run.newLength = length;
  run.newChecksum = checksum;
  runAt_ = offset;
  runBegun_ = true;
  return FileStatus::Success();
}

FileStatus DataFile::appendRun(QByteArrayView bytes) {
  const OwnWrite write(fd_);
  if (const int error = os::WriteFully(fd_, off_t(runAt_), bytes.data(), size_t(bytes.size()));
      error != 0)
    return FileStatus::FromErrno(error, name_);
  runAt_ += bytes.size();
  return FileStatus::Success();
}

FileStatus DataFile::syncRun() {
  const int error = os::SyncData(fd_);
  return error != 0 ? FileStatus::FromErrno(error, name_) : FileStatus::Success();
}

FileStatus DataFile::undoRun(const AppendRun& run) {
  if (!runBegun_ || fd_ < 0) return FileStatus::Success();
  runBegun_ = false;
  if (const int error = UndoAppendRun(fd_, run); error != 0) {
    // The run's journal stays and is played back before the next write or at the next opening.
    unrestored_ = true;
    return FileStatus::FromErrno(error, name_).notRestored();
  }
  return FileStatus::Success();
}

}  // namespace records
