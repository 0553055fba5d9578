// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/rollback_journal.h"

#include <fcntl.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cerrno>

#include "records/file_calls.h"

namespace records {

namespace {

constexpr QByteArrayView kMagic = "TVRJRNL1";
constexpr qsizetype kHeaderLength = 8 + 8 + 8 + 4;
constexpr qsizetype kChecksumLength = 32;
// No record of ours comes near this; a bigger file beside ours is not our journal.
constexpr qsizetype kLargestJournal = 1 << 20;

QByteArray Checksum(QByteArrayView bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

template <typename T>
void Append(QByteArray& bytes, T value) {
  char buffer[sizeof(T)];
  qToLittleEndian(value, buffer);
  bytes.append(buffer, sizeof(T));
}

// The whole journal file, or false when there is none or it cannot be read.
bool ReadJournal(const QByteArray& path, QByteArray& bytes, int& error) {
  error = 0;
  const int fd = os::Open(path.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = errno == ENOENT ? 0 : errno;
    return false;
  }
  struct stat info {};
  bool read = os::FStat(fd, &info) == 0;
  if (!read) error = errno;
  if (read && S_ISREG(info.st_mode) && info.st_size <= kLargestJournal) {
    bytes.resize(qsizetype(info.st_size));
    size_t done = 0;
    error = os::ReadFully(fd, 0, bytes.data(), size_t(bytes.size()), done);
    read = error == 0;
    bytes.truncate(qsizetype(done));
  } else {
    bytes.clear();
  }
  os::Close(fd);
  return read;
}

// A journal that has served is removed; one that cannot be removed (a folder made read-only) is
// emptied, which makes it torn.
int RemoveJournal(const QByteArray& path, int fd) {
  if (os::Unlink(path.constData()) == 0) return 0;
  const int error = errno;
  if (error == ENOENT) return 0;
  const int emptied = fd >= 0 ? fd : os::Open(path.constData(), O_WRONLY | O_CLOEXEC);
  const bool done = emptied >= 0 && os::FTruncate(emptied, 0) == 0 && os::SyncData(emptied) == 0;
  if (emptied >= 0 && emptied != fd) os::Close(emptied);
  return done ? 0 : error;
}

}  // namespace

QByteArray EncodeJournal(const JournalEntry& entry) {
  QByteArray bytes;
  bytes.reserve(kHeaderLength + entry.oldBytes.size() + kChecksumLength);
  bytes += kMagic;
  Append<qint64>(bytes, entry.offset);
  Append<qint64>(bytes, entry.formerLength);
  Append<quint32>(bytes, quint32(entry.oldBytes.size()));
  bytes += entry.oldBytes;
  bytes += Checksum(bytes);
  return bytes;
}

bool DecodeJournal(QByteArrayView bytes, JournalEntry& entry) {
  if (bytes.size() < kHeaderLength + kChecksumLength || !bytes.startsWith(kMagic)) return false;
  const char* header = bytes.data() + kMagic.size();
  const qint64 offset = qFromLittleEndian<qint64>(header);
  const qint64 formerLength = qFromLittleEndian<qint64>(header + 8);
  const quint32 oldLength = qFromLittleEndian<quint32>(header + 16);
  if (bytes.size() != kHeaderLength + qsizetype(oldLength) + kChecksumLength) return false;
  const qsizetype checked = bytes.size() - kChecksumLength;
  if (Checksum(bytes.first(checked)) != bytes.sliced(checked)) return false;
  if (offset < 0 || formerLength < 0) return false;
  entry.offset = offset;
  entry.formerLength = formerLength;
  entry.oldBytes = bytes.sliced(kHeaderLength, oldLength).toByteArray();
  return true;
}

int RestoreEntry(int fd, const JournalEntry& entry) {
  int error = os::WriteFully(fd, off_t(entry.offset), entry.oldBytes.constData(),
                             size_t(entry.oldBytes.size()));
  struct stat info {};
  if (error == 0 && os::FStat(fd, &info) != 0) error = errno;
  // What the cut-off write added behind the former end of the file goes again.
  if (error == 0 && S_ISREG(info.st_mode) && info.st_size > entry.formerLength) {
    int result;
    do {
      result = os::FTruncate(fd, off_t(entry.formerLength));
    } while (result != 0 && errno == EINTR);
    if (result != 0) error = errno;
  }
  return error != 0 ? error : os::SyncData(fd);
}

RollbackJournal::RollbackJournal(const QString& dataPath)
    : path_(QFile::encodeName(PathFor(dataPath))) {}

RollbackJournal::~RollbackJournal() {
  if (fd_ >= 0) os::Close(fd_);
}

QString RollbackJournal::PathFor(const QString& dataPath) {
  return dataPath + QStringLiteral("-journal");
}

int RollbackJournal::keep(const JournalEntry& entry) {
  fd_ = os::Open(path_.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC);
  if (fd_ < 0) return errno;
  const QByteArray bytes = EncodeJournal(entry);
  int error = os::WriteFully(fd_, 0, bytes.constData(), size_t(bytes.size()));
  if (error == 0) error = os::SyncData(fd_);
  // A journal whose name is lost in a power cut cannot be played back.
  if (error == 0) {
    error = os::SyncFolder(
        QFile::encodeName(QFileInfo(QFile::decodeName(path_)).absolutePath()).constData());
  }
  if (error != 0) {
    // Not yet relied on: the data file is untouched.
    os::Unlink(path_.constData());
    os::Close(fd_);
    fd_ = -1;
  }
  return error;
}

int RollbackJournal::discard() {
  if (fd_ < 0) return 0;
  const int error = RemoveJournal(path_, fd_);
  os::Close(fd_);
  fd_ = -1;
  return error;
}

int RollbackJournal::PlayBack(const QString& dataPath, int fd) {
  const QByteArray path = QFile::encodeName(PathFor(dataPath));
  QByteArray bytes;
  int error = 0;
  if (!ReadJournal(path, bytes, error)) return error;
  JournalEntry entry;
  if (!DecodeJournal(bytes, entry)) {
    RemoveJournal(path, -1);
    return 0;
  }
  error = RestoreEntry(fd, entry);
  return error != 0 ? error : RemoveJournal(path, -1);
}

bool RollbackJournal::WholeJournalBeside(const QString& dataPath) {
  QByteArray bytes;
  int error = 0;
  JournalEntry entry;
  return ReadJournal(QFile::encodeName(PathFor(dataPath)), bytes, error) &&
         DecodeJournal(bytes, entry);
}

}  // namespace records
