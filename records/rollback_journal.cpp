// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/rollback_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <mutex>
#include <set>

#include "records/file_calls.h"
#include "records/journal_encoding.h"
#include "records/own_writes.h"
#include "records/state_folder.h"

namespace records {

namespace {

constexpr QByteArrayView kMagic = "TVRJRNL2";
constexpr qsizetype kChecksumLength = kJournalChecksumLength;
// The header's checksum of the new bytes is the first half of their SHA-256.
constexpr qsizetype kNewChecksumLength = 16;
constexpr qsizetype kHeaderLength = 8 + 4 * 8 + 2 * 4 + kNewChecksumLength;
// No record of ours comes near this; a bigger file is not our journal.
constexpr qsizetype kLargestJournal = 1 << 20;

// A file that this program may read and write as its journal: the user's own plain file with no
// other name, of a journal's size.
bool OwnJournalFile(const struct stat& info) {
  return S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && info.st_nlink == 1 &&
         info.st_size <= kLargestJournal;
}

int OpenJournal(const QString& path, int flags) {
  return os::Open(QFile::encodeName(path).constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                  0600);
}

}  // namespace

// Reads the journal at `path` unless it is not the user's own plain file.
JournalLook ReadJournalFile(const QString& path, QByteArray& bytes, int& error) {
  error = 0;
  const int fd = OpenJournal(path, O_RDONLY);
  if (fd < 0) {
    error = errno;
    if (error == ENOENT || error == ENOTDIR) return JournalLook::None;
    // A link (ELOOP), a socket (ENXIO) or a file the user may not read.
    return error == EIO || error == EMFILE || error == ENFILE || error == ENOMEM
               ? JournalLook::Failed
               : JournalLook::Refused;
  }
  struct stat info {};
  JournalLook look = JournalLook::Read;
  if (os::FStat(fd, &info) != 0) {
    error = errno;
    look = JournalLook::Failed;
  } else if (!OwnJournalFile(info)) {
    look = JournalLook::Refused;
  } else {
    bytes.resize(qsizetype(info.st_size));
    size_t done = 0;
    error = os::ReadFully(fd, 0, bytes.data(), size_t(bytes.size()), done);
    bytes.truncate(qsizetype(done));
    if (error != 0) look = JournalLook::Failed;
  }
  os::Close(fd);
  return look;
}

namespace {

// The journal dies by its first byte: a single byte cannot be written in part, and without its
// magic the journal never checks out again.
constexpr char kDeadByte = '\0';

int WriteDeadHeader(int fd) {
  return os::WriteFully(fd, 0, &kDeadByte, 1);
}

// A journal that has served goes; one that cannot be removed (a folder made read-only) gets a
// dead header instead, so that it is never played back.
void Retire(const QString& path) {
  const QByteArray encoded = QFile::encodeName(path);
  if (os::Unlink(encoded.constData()) == 0 || errno == ENOENT) return;
  const int fd = OpenJournal(path, O_WRONLY);
  if (fd < 0) return;
  struct stat info {};
  if (os::FStat(fd, &info) == 0 && OwnJournalFile(info) && WriteDeadHeader(fd) == 0)
    os::SyncData(fd);
  os::Close(fd);
}

}  // namespace

QString RollbackJournal::StateFolder() {
  return QDir(ProgramStateFolder()).filePath(QStringLiteral("journals"));
}

namespace {

// The journals that a write of an open file still holds live: kept, and neither killed nor
// played back (a write that failed and could not be undone). Another opening of the file in this
// program undoes such a journal, as the failed write's message says, however much of its new
// page the file holds.
struct HeldJournals {
  std::mutex mutex;
  std::multiset<QString> paths;
};

HeldJournals& Held() {
  static HeldJournals held;
  return held;
}

bool IsHeld(const QString& path) {
  HeldJournals& held = Held();
  const std::lock_guard guard(held.mutex);
  return held.paths.count(path) != 0;
}

// Whether the file open as `fd` holds every new byte of the entry: the write landed, whatever
// became of the journal's death.
bool NewBytesLanded(const JournalEntry& entry, int fd) {
  QByteArray there(entry.newBytes.size(), '\0');
  size_t done = 0;
  return os::ReadFully(fd, off_t(entry.offset), there.data(), size_t(there.size()), done) == 0 &&
         qsizetype(done) == there.size() && there == entry.newBytes;
}

}  // namespace

void RollbackJournal::setLive(bool live) {
  if (live == live_) return;
  HeldJournals& held = Held();
  const std::lock_guard guard(held.mutex);
  if (live) {
    heldPath_ = path_;
    held.paths.insert(heldPath_);
  } else if (const auto it = held.paths.find(heldPath_); it != held.paths.end()) {
    held.paths.erase(it);
  }
  live_ = live;
}

QByteArray EncodeJournal(const JournalEntry& entry) {
  QByteArray bytes;
  bytes.reserve(kHeaderLength + entry.oldBytes.size() + entry.newBytes.size() + kChecksumLength);
  bytes += kMagic;
  AppendLittleEndian<quint64>(bytes, entry.device);
  AppendLittleEndian<quint64>(bytes, entry.inode);
  AppendLittleEndian<qint64>(bytes, entry.startLength);
  AppendLittleEndian<qint64>(bytes, entry.offset);
  AppendLittleEndian<quint32>(bytes, quint32(entry.oldBytes.size()));
  AppendLittleEndian<quint32>(bytes, quint32(entry.newBytes.size()));
  bytes += JournalChecksum(entry.newBytes).first(kNewChecksumLength);
  bytes += entry.oldBytes;
  bytes += entry.newBytes;
  bytes += JournalChecksum(bytes);
  return bytes;
}

bool DecodeJournal(QByteArrayView bytes, JournalEntry& entry) {
  if (bytes.size() < kHeaderLength + kChecksumLength || !bytes.startsWith(kMagic)) return false;
  const char* header = bytes.data() + kMagic.size();
  const quint32 oldLength = qFromLittleEndian<quint32>(header + 32);
  const quint32 newLength = qFromLittleEndian<quint32>(header + 36);
  if (bytes.size() != kHeaderLength + qsizetype(oldLength) + newLength + kChecksumLength)
    return false;
  const qsizetype checked = bytes.size() - kChecksumLength;
  if (JournalChecksum(bytes.first(checked)) != bytes.sliced(checked)) return false;
  JournalEntry read;
  read.device = qFromLittleEndian<quint64>(header);
  read.inode = qFromLittleEndian<quint64>(header + 8);
  read.startLength = qFromLittleEndian<qint64>(header + 16);
  read.offset = qFromLittleEndian<qint64>(header + 24);
  read.oldBytes = bytes.sliced(kHeaderLength, oldLength).toByteArray();
  read.newBytes = bytes.sliced(kHeaderLength + oldLength, newLength).toByteArray();
  // The old bytes are exactly those of the new ones that lay within the former length.
  if (read.startLength < 0 || read.offset < 0 ||
      qint64(oldLength) !=
          std::clamp<qint64>(read.startLength - read.offset, 0, qint64(newLength)) ||
      JournalChecksum(read.newBytes).first(kNewChecksumLength) !=
          bytes.sliced(kHeaderLength - kNewChecksumLength, kNewChecksumLength))
    return false;
  entry = std::move(read);
  return true;
}

bool FitsFile(const JournalEntry& entry, int fd) {
  struct stat info {};
  if (os::FStat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  // The device and inode the journal recorded are not asked: a disk plugged in again, a share
  // mounted anew or a file system without lasting inodes gives the same file another identity,
  // and another identity only means that the bytes must be looked at, as they always are. What
  // the file holds decides.
  //
  // A cut-off write leaves the file between its former length and the length the write gives.
  const qint64 longest = std::max<qint64>(entry.startLength, entry.offset + entry.newBytes.size());
  if (info.st_size < entry.startLength || info.st_size > longest) return false;
  QByteArray there(entry.newBytes.size(), '\0');
  size_t done = 0;
  if (os::ReadFully(fd, off_t(entry.offset), there.data(), size_t(there.size()), done) != 0)
    return false;
  // Every byte is the old one or the new one; behind the former end, new or not there yet.
  for (qsizetype i = 0; i < there.size(); ++i) {
    const char old = i < entry.oldBytes.size() ? entry.oldBytes[i] : '\0';
    if (there[i] != entry.newBytes[i] && there[i] != old) return false;
  }
  return true;
}

namespace {

int RestoreEntry(int fd, const JournalEntry& entry) {
  // Counted as this program's write: a copy being read holds the file as before or after it.
  const OwnWrite write(fd);
  int error = os::WriteFully(fd, off_t(entry.offset), entry.oldBytes.constData(),
                             size_t(entry.oldBytes.size()));
  struct stat info {};
  if (error == 0 && os::FStat(fd, &info) != 0) error = errno;
  // What the cut-off write added behind the former end of the file goes again.
  if (error == 0 && S_ISREG(info.st_mode) && info.st_size > entry.startLength)
    error = os::SetLength(fd, off_t(entry.startLength));
  return error != 0 ? error : os::SyncData(fd);
}

}  // namespace

FileStatus RollbackJournal::restore(int fd, const JournalEntry& entry) const {
  const int error = RestoreEntry(fd, entry);
  return error != 0 ? FileStatus::FromErrno(error, fileName_) : FileStatus::Success();
}

RollbackJournal::~RollbackJournal() {
  close();
}

QString RollbackJournal::PathFor(const QString& dataPath) {
  return dataPath + QStringLiteral("-journal");
}

QString RollbackJournal::StatePathFor(const QString& dataPath) {
  const QFileInfo data(dataPath);
  // Qt's digest: every opening names this path, and a start loads no further library for it.
  const QByteArray key =
      QCryptographicHash::hash(QFile::encodeName(QDir::cleanPath(data.absoluteFilePath())),
                               QCryptographicHash::Sha256)
          .toHex()
          .left(16);
  return QDir(RollbackJournal::StateFolder())
      .filePath(QStringLiteral("%1-%2-journal").arg(data.fileName(), QString::fromLatin1(key)));
}

QString RollbackJournal::SetAside(const QString& journalPath) {
  const QByteArray from = QFile::encodeName(journalPath);
  for (int number = 1; number <= 1000; ++number) {
    const QString aside = journalPath + (number == 1 ? QStringLiteral("-odlozeny")
                                                     : QStringLiteral("-odlozeny-%1").arg(number));
    const QByteArray to = QFile::encodeName(aside);
    if (os::RenameWithoutReplacing(from.constData(), to.constData()) == 0) return aside;
    if (errno == EEXIST) continue;
    if (errno != EINVAL && errno != ENOSYS) return {};
    // A file system that cannot refuse to replace in a rename: a second name, which can.
    if (os::Link(from.constData(), to.constData()) == 0) {
      os::Unlink(from.constData());
      return aside;
    }
    if (errno != EEXIST) return {};
  }
  return {};
}

void RollbackJournal::bind(const QString& dataPath, const QString& fileName) {
  close();
  dataPath_ = dataPath;
  fileName_ = fileName;
}

FileStatus RollbackJournal::playBack(int fd) {
  // A live journal of this opening is read again from its file like any other; it stays held
  // until it has been played back.
  if (fd_ >= 0) os::Close(fd_);
  fd_ = -1;
  FileStatus found;
  for (const QString& path : {PathFor(dataPath_), StatePathFor(dataPath_)}) {
    QByteArray bytes;
    int error = 0;
    switch (ReadJournalFile(path, bytes, error)) {
      case JournalLook::None:
        continue;
      case JournalLook::Refused:
        found = FileStatus::Failure(FileStatus::Problem::JournalRefused, fileName_)
                    .with({path, QFileInfo(StatePathFor(dataPath_)).absolutePath()});
        continue;
      case JournalLook::Failed:
        return FileStatus::FromErrno(error, fileName_).notRestored();
      case JournalLook::Read:
        break;
    }
    JournalEntry entry;
    if (!DecodeJournal(bytes, entry)) {
      // Torn before the data file was touched, or dead: nothing to undo.
      os::Unlink(QFile::encodeName(path).constData());
      continue;
    }
    if (!FitsFile(entry, fd)) {
      const QString aside = SetAside(path);
      found =
          FileStatus::Failure(FileStatus::Problem::ForeignJournal, fileName_).with({path, aside});
      continue;
    }
    // A journal whose new bytes have all landed belongs to a write that finished: its death is
    // not waited for and may be lost in a power cut. The page stays, waited for before the
    // journal goes, since a program killed before its wait left it in memory only. A journal that
    // a failed write of this program still holds is undone instead.
    FileStatus settled;
    if (!IsHeld(path) && NewBytesLanded(entry, fd)) {
      if (const int error = os::SyncData(fd); error != 0)
        settled = FileStatus::FromErrno(error, fileName_);
    } else {
      settled = restore(fd, entry);
    }
    if (!settled.ok()) return settled.notRestored();
    Retire(path);
  }
  setLive(false);
  return found;
}

int RollbackJournal::openAt(const QString& path, bool inStateFolder) {
  const QString folder = QFileInfo(path).absolutePath();
  if (inStateFolder)
    if (const int error = os::MakeFolders(QFile::encodeName(folder).constData()); error != 0)
      return error;
  const int created = OpenJournal(path, O_RDWR | O_CREAT | O_EXCL);
  if (created >= 0) {
    struct stat info {};
    int error = os::FStat(created, &info) == 0 ? 0 : errno;
    // A journal whose name is lost in a power cut cannot be played back.
    if (error == 0) error = os::SyncFolder(QFile::encodeName(folder).constData());
    if (error != 0) {
      os::Unlink(QFile::encodeName(path).constData());
      os::Close(created);
      return error;
    }
    fd_ = created;
    path_ = path;
    length_ = 0;
    device_ = info.st_dev;
    inode_ = info.st_ino;
    return 0;
  }
  if (errno != EEXIST) return errno;
  // A journal of an earlier opening is taken over when it is the user's own plain file.
  const int existing = OpenJournal(path, O_RDWR);
  // A link, a folder, a socket or a file the user may not write stands in the journal's place.
  if (existing < 0) return errno == EIO || errno == EMFILE || errno == ENFILE ? errno : EEXIST;
  struct stat info {};
  if (os::FStat(existing, &info) != 0 || !OwnJournalFile(info)) {
    os::Close(existing);
    return EEXIST;
  }
  fd_ = existing;
  path_ = path;
  length_ = info.st_size;
  device_ = info.st_dev;
  inode_ = info.st_ino;
  return 0;
}

int RollbackJournal::openForWriting() {
  if (fd_ >= 0) {
    // Still the file that bears the journal's name, and its only name? The open file stays the
    // file it was opened as, so the name alone is looked at.
    struct stat named {};
    if (os::LStat(QFile::encodeName(path_).constData(), &named) == 0 && named.st_nlink == 1 &&
        named.st_dev == device_ && named.st_ino == inode_)
      return 0;
    os::Close(fd_);
    fd_ = -1;
  }
  const int error = openAt(PathFor(dataPath_), false);
  // A folder that takes no new file, or a journal name taken by something else.
  if (error == EACCES || error == EPERM || error == EROFS || error == EEXIST)
    return openAt(StatePathFor(dataPath_), true);
  return error;
}

FileStatus RollbackJournal::keep(const JournalEntry& entry) {
  if (const int error = openForWriting(); error != 0)
    return FileStatus::FromErrno(error, fileName_);
  const QByteArray bytes = EncodeJournal(entry);
  int error = os::WriteFully(fd_, 0, bytes.constData(), size_t(bytes.size()));
  if (error == 0 && length_ > bytes.size() && os::FTruncate(fd_, off_t(bytes.size())) != 0)
    error = errno;
  if (error == 0) error = os::SyncData(fd_);
  if (error != 0) {
    // Not relied on: the data file is untouched. A whole entry would only put back what is there.
    WriteDeadHeader(fd_);
    return FileStatus::FromErrno(error, fileName_);
  }
  length_ = bytes.size();
  setLive(true);
  return FileStatus::Success();
}

FileStatus RollbackJournal::kill() {
  if (!live_) return FileStatus::Success();
  // Not waited for: the page it served has been waited for (or put back and waited for), and a
  // journal that a power cut brings back whole with every new byte in the file counts as done
  // at the next opening, while one with the old bytes there puts back what is there.
  if (const int error = WriteDeadHeader(fd_); error != 0)
    return FileStatus::FromErrno(error, fileName_);
  setLive(false);
  return FileStatus::Success();
}

void RollbackJournal::close() {
  if (fd_ >= 0) {
    struct stat open {
    }, named{};
    if (!live_ && os::FStat(fd_, &open) == 0 &&
        os::LStat(QFile::encodeName(path_).constData(), &named) == 0 && os::SameFile(open, named))
      os::Unlink(QFile::encodeName(path_).constData());
    os::Close(fd_);
    fd_ = -1;
  }
  // A live journal stays on the disk for the next opening, which judges it by the file alone.
  setLive(false);
}

bool RollbackJournal::WholeJournalBeside(const QString& dataPath) {
  for (const QString& path : {PathFor(dataPath), StatePathFor(dataPath)}) {
    QByteArray bytes;
    int error = 0;
    JournalEntry entry;
    if (ReadJournalFile(path, bytes, error) == JournalLook::Read && DecodeJournal(bytes, entry))
      return true;
  }
  return false;
}

}  // namespace records
