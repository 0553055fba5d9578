// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/append_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cerrno>

#include "records/file_calls.h"
#include "records/journal_encoding.h"
#include "records/rollback_journal.h"

namespace records {

namespace {

constexpr QByteArrayView kMagic = "TVRJRUN1";
constexpr qsizetype kHeaderLength = 8 + 5 * 8 + 4;
constexpr qsizetype kChecksumLength = kJournalChecksumLength;
// The bytes kept are less than one record.
constexpr qsizetype kLargestJournal = 64 * 1024;
constexpr char kDeadByte = '\0';

QByteArray Encode(const AppendRun& run) {
  QByteArray bytes = kMagic.toByteArray();
  AppendLittleEndian<quint64>(bytes, run.device);
  AppendLittleEndian<quint64>(bytes, run.inode);
  AppendLittleEndian<qint64>(bytes, run.startLength);
  AppendLittleEndian<qint64>(bytes, run.offset);
  AppendLittleEndian<qint64>(bytes, run.endLength);
  AppendLittleEndian<quint32>(bytes, quint32(run.keptBytes.size()));
  bytes += run.keptBytes;
  bytes += JournalChecksum(bytes);
  return bytes;
}

bool Decode(QByteArrayView bytes, AppendRun& run) {
  if (bytes.size() < kHeaderLength + kChecksumLength || !bytes.startsWith(kMagic)) return false;
  const char* header = bytes.data() + kMagic.size();
  const quint32 kept = qFromLittleEndian<quint32>(header + 40);
  if (bytes.size() != kHeaderLength + qsizetype(kept) + kChecksumLength) return false;
  const qsizetype checked = bytes.size() - kChecksumLength;
  if (JournalChecksum(bytes.first(checked)) != bytes.sliced(checked)) return false;
  run.device = qFromLittleEndian<quint64>(header);
  run.inode = qFromLittleEndian<quint64>(header + 8);
  run.startLength = qFromLittleEndian<qint64>(header + 16);
  run.offset = qFromLittleEndian<qint64>(header + 24);
  run.endLength = qFromLittleEndian<qint64>(header + 32);
  run.keptBytes = bytes.sliced(kHeaderLength, kept).toByteArray();
  return run.offset >= 0 && run.offset + kept == run.startLength &&
         run.endLength >= run.startLength;
}

bool OwnJournal(const struct stat& info) {
  return S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && info.st_nlink == 1 &&
         info.st_size <= kLargestJournal;
}

int OpenJournal(const QString& path, int flags) {
  return os::Open(QFile::encodeName(path).constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                  0600);
}

QString StatePath(const QString& dataPath) {
  return RollbackJournal::StatePathFor(dataPath) + QStringLiteral("-run");
}

// Puts the bytes back and cuts the file to its former length, waited for; 0 or the errno.
int Undo(int fd, const AppendRun& run) {
  int error = os::WriteFully(fd, off_t(run.offset), run.keptBytes.constData(),
                             size_t(run.keptBytes.size()));
  if (error == 0) {
    int result;
    do {
      result = os::FTruncate(fd, off_t(run.startLength));
    } while (result != 0 && errno == EINTR);
    if (result != 0) error = errno;
  }
  return error != 0 ? error : os::SyncData(fd);
}

bool Fits(const AppendRun& run, int fd) {
  struct stat info {};
  if (os::FStat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  return quint64(info.st_dev) == run.device && quint64(info.st_ino) == run.inode &&
         info.st_size >= run.offset && info.st_size <= std::max(run.startLength, run.endLength);
}

}  // namespace

QString AppendJournal::PathFor(const QString& dataPath) {
  return dataPath + QStringLiteral("-journal-run");
}

FileStatus AppendJournal::PlayBack(const QString& dataPath, const QString& fileName, int fd) {
  FileStatus found;
  for (const QString& path : {PathFor(dataPath), StatePath(dataPath)}) {
    const QByteArray encoded = QFile::encodeName(path);
    const int journal = OpenJournal(path, O_RDONLY);
    if (journal < 0) {
      if (errno == ENOENT || errno == ENOTDIR) continue;
      found = FileStatus::Failure(FileStatus::Problem::JournalRefused, fileName)
                  .with({path, QFileInfo(StatePath(dataPath)).absolutePath()});
      continue;
    }
    struct stat info {};
    QByteArray bytes;
    int error = 0;
    bool own = os::FStat(journal, &info) == 0 && OwnJournal(info);
    if (own) {
      bytes.resize(qsizetype(info.st_size));
      size_t done = 0;
      error = os::ReadFully(journal, 0, bytes.data(), size_t(bytes.size()), done);
      bytes.truncate(qsizetype(done));
    }
    os::Close(journal);
    if (!own) {
      found = FileStatus::Failure(FileStatus::Problem::JournalRefused, fileName)
                  .with({path, QFileInfo(StatePath(dataPath)).absolutePath()});
      continue;
    }
    if (error != 0) return FileStatus::FromErrno(error, fileName).notRestored();
    AppendRun run;
    if (!Decode(bytes, run)) {
      // Dead, or torn before the first record was written: nothing to undo.
      os::Unlink(encoded.constData());
      continue;
    }
    if (!Fits(run, fd)) {
      const QString aside = RollbackJournal::SetAside(path);
      found =
          FileStatus::Failure(FileStatus::Problem::ForeignJournal, fileName).with({path, aside});
      continue;
    }
    if (const int undone = Undo(fd, run); undone != 0)
      return FileStatus::FromErrno(undone, fileName).notRestored();
    os::Unlink(encoded.constData());
  }
  return found;
}

FileStatus AppendJournal::keep(const QString& dataPath, const QString& fileName,
                               const AppendRun& run) {
  close();
  fileName_ = fileName;
  run_ = run;
  const QByteArray bytes = Encode(run);
  int error = 0;
  for (const QString& path : {PathFor(dataPath), StatePath(dataPath)}) {
    const QString folder = QFileInfo(path).absolutePath();
    if (path != PathFor(dataPath))
      if ((error = os::MakeFolders(QFile::encodeName(folder).constData())) != 0) break;
    const int fd = OpenJournal(path, O_RDWR | O_CREAT | O_EXCL);
    if (fd < 0) {
      error = errno;
      // A folder that takes no new file, or the name taken: the state folder instead.
      if (error == EACCES || error == EPERM || error == EROFS || error == EEXIST) continue;
      break;
    }
    error = os::WriteFully(fd, 0, bytes.constData(), size_t(bytes.size()));
    if (error == 0) error = os::SyncData(fd);
    if (error == 0) error = os::SyncFolder(QFile::encodeName(folder).constData());
    if (error != 0) {
      os::Unlink(QFile::encodeName(path).constData());
      os::Close(fd);
      break;
    }
    fd_ = fd;
    path_ = path;
    return FileStatus::Success();
  }
  return FileStatus::FromErrno(error != 0 ? error : EEXIST, fileName);
}

FileStatus AppendJournal::undo(int fd) const {
  const int error = Undo(fd, run_);
  return error != 0 ? FileStatus::FromErrno(error, fileName_) : FileStatus::Success();
}

FileStatus AppendJournal::kill() {
  if (fd_ < 0) return FileStatus::Success();
  // Waited for: a live journal that a power cut brought back would undo a finished run.
  if (const int error = os::WriteDurably(fd_, 0, &kDeadByte, 1); error != 0)
    return FileStatus::FromErrno(error, fileName_);
  os::Unlink(QFile::encodeName(path_).constData());
  os::Close(fd_);
  fd_ = -1;
  return FileStatus::Success();
}

void AppendJournal::close() {
  // A live journal stays for the next opening to play back.
  if (fd_ >= 0) os::Close(fd_);
  fd_ = -1;
}

}  // namespace records
