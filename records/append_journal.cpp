// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/append_journal.h"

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
#include <utility>

#include "records/file_calls.h"
#include "records/file_lock.h"
#include "records/journal_encoding.h"
#include "records/own_writes.h"
#include "records/rollback_journal.h"

namespace records {

namespace {

constexpr QByteArrayView kMagic = "TVRJRUN2";
constexpr QByteArrayView kSuffix = "-journal-run";
constexpr qsizetype kChecksumLength = kJournalChecksumLength;
constexpr qint64 kFront = 4096;
constexpr char kDeadByte = '\0';

QByteArray Encode(const std::vector<AppendRun>& runs) {
  QByteArray bytes = kMagic.toByteArray();
  AppendLittleEndian<quint32>(bytes, quint32(runs.size()));
  for (const AppendRun& run : runs) {
    const QByteArray path = run.path.toUtf8();
    AppendLittleEndian<quint32>(bytes, quint32(path.size()));
    bytes += path;
    AppendLittleEndian<qint64>(bytes, run.startLength);
    AppendLittleEndian<qint64>(bytes, run.keptOffset);
    AppendLittleEndian<qint64>(bytes, run.newOffset);
    AppendLittleEndian<qint64>(bytes, run.newLength);
    AppendLittleEndian<quint32>(bytes, quint32(run.keptBytes.size()));
    bytes += run.keptBytes;
    bytes += run.frontChecksum;
    bytes += run.newChecksum;
  }
  bytes += JournalChecksum(bytes);
  return bytes;
}

// Reads what `bytes` holds at `at` on, moving on; false when it runs short.
class Reader {
 public:
  explicit Reader(QByteArrayView bytes) : bytes_(bytes) {}
  template <typename T>
  bool number(T& value) {
    if (bytes_.size() - at_ < qsizetype(sizeof(T))) return false;
    value = qFromLittleEndian<T>(bytes_.data() + at_);
    at_ += sizeof(T);
    return true;
  }
  bool take(qsizetype length, QByteArray& out) {
    if (length < 0 || bytes_.size() - at_ < length) return false;
    out = bytes_.sliced(at_, length).toByteArray();
    at_ += length;
    return true;
  }
  bool done() const { return at_ == bytes_.size(); }

 private:
  QByteArrayView bytes_;
  qsizetype at_ = 0;
};

bool Decode(QByteArrayView bytes, std::vector<AppendRun>& runs) {
  if (bytes.size() < kMagic.size() + 4 + kChecksumLength || !bytes.startsWith(kMagic)) return false;
  const qsizetype checked = bytes.size() - kChecksumLength;
  if (JournalChecksum(bytes.first(checked)) != bytes.sliced(checked)) return false;
  Reader in(bytes.sliced(kMagic.size(), checked - kMagic.size()));
  quint32 count = 0;
  if (!in.number(count) || count == 0 || count > 64) return false;
  std::vector<AppendRun> read(count);
  for (AppendRun& run : read) {
    quint32 pathLength = 0, kept = 0;
    QByteArray path;
    if (!in.number(pathLength) || !in.take(qsizetype(pathLength), path) ||
        !in.number(run.startLength) || !in.number(run.keptOffset) || !in.number(run.newOffset) ||
        !in.number(run.newLength) || !in.number(kept) || !in.take(qsizetype(kept), run.keptBytes) ||
        !in.take(kChecksumLength, run.frontChecksum) || !in.take(kChecksumLength, run.newChecksum))
      return false;
    run.path = QString::fromUtf8(path);
    run.fileName = QFileInfo(run.path).fileName();
    if (run.keptOffset < 0 || run.keptOffset + qint64(kept) != run.startLength ||
        run.newOffset < run.keptOffset || run.newLength < 0)
      return false;
  }
  if (!in.done()) return false;
  runs = std::move(read);
  return true;
}

int OpenJournal(const QString& path, int flags) {
  return os::Open(QFile::encodeName(path).constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                  0600);
}

QString StatePath(const QString& dataPath) {
  return RollbackJournal::StatePathFor(dataPath) + QStringLiteral("-run");
}

// The SHA-256 of `length` bytes of the file at `offset`; empty when they cannot all be read.
QByteArray ChecksumAt(int fd, qint64 offset, qint64 length) {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  QByteArray piece;
  for (qint64 at = offset; at < offset + length;) {
    piece.resize(qsizetype(std::min<qint64>(1 << 20, offset + length - at)));
    size_t done = 0;
    if (os::ReadFully(fd, off_t(at), piece.data(), size_t(piece.size()), done) != 0 ||
        qsizetype(done) != piece.size())
      return {};
    hash.addData(piece);
    at += piece.size();
  }
  return hash.result();
}

qint64 LengthOf(int fd) {
  struct stat info {};
  if (os::FStat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  return info.st_size;
}

// Every byte the run puts down is in the file, and nothing behind them.
bool Landed(const AppendRun& run, int fd) {
  return LengthOf(fd) == run.endLength() &&
         ChecksumAt(fd, run.newOffset, run.newLength) == run.newChecksum;
}

// The file is the one the run was made in, as far as what it holds tells: the bytes in front of
// the run as they were, and a length between the one the run began from and the one it gives.
bool Fits(const AppendRun& run, int fd) {
  const qint64 length = LengthOf(fd);
  const qint64 front = std::max<qint64>(0, run.keptOffset - kFront);
  return length >= run.startLength && length <= run.endLength() &&
         ChecksumAt(fd, front, run.keptOffset - front) == run.frontChecksum;
}

// Paths that this program keeps in mind across its files, for all of its threads.
class PathSet {
 public:
  void insert(const QString& path) {
    const std::lock_guard guard(mutex_);
    paths_.insert(path);
  }
  bool contains(const QString& path) {
    const std::lock_guard guard(mutex_);
    return paths_.count(path) != 0;
  }
  void erase(const QString& path) {
    const std::lock_guard guard(mutex_);
    paths_.erase(path);
  }
  std::set<QString> takeAll() {
    const std::lock_guard guard(mutex_);
    return std::exchange(paths_, {});
  }

 private:
  std::mutex mutex_;
  std::set<QString> paths_;
};

// The folders of the journals that died without a wait in this program: before its next write
// into a data file they are waited for, so that no journal a power cut brings back is older than
// a write behind it.
PathSet& DeadJournalFolders() {
  static PathSet folders;
  return folders;
}

// The journals of runs that this program failed to put back: another opening in this program
// puts the run back, as the failure's message says, however much of it the files hold.
PathSet& HeldJournals() {
  static PathSet journals;
  return journals;
}

// Where a journal found at `journalPath` says a file of its run lies: beside the journal when
// it lies beside its files (so that a folder moved keeps its runs), else as it was written.
QString PathIn(const QString& journalPath, bool inStateFolder, const AppendRun& run) {
  if (inStateFolder) return QDir::cleanPath(run.path);
  return QDir::cleanPath(QFileInfo(journalPath).dir().filePath(run.fileName));
}

// The names in `folder` that end as a run's journal does.
QStringList JournalsIn(const QString& folder) {
  std::vector<std::string> names;
  QStringList journals;
  if (os::ListFolder(QFile::encodeName(folder).constData(), names) != 0) return journals;
  for (const std::string& name : names)
    if (QByteArrayView(name.data(), qsizetype(name.size())).endsWith(kSuffix))
      journals << QDir(folder).filePath(QFile::decodeName(name.c_str()));
  return journals;
}

}  // namespace

std::int64_t AppendRun::endLength() const {
  return std::max(startLength, newOffset + newLength);
}

QString AppendJournal::PathFor(const QString& dataPath) {
  return dataPath + QStringLiteral("-journal-run");
}

QByteArray AppendJournal::ChecksumOf(QByteArrayView bytes) {
  return JournalChecksum(bytes);
}

int UndoAppendRun(int fd, const AppendRun& run) {
  // Counted as this program's write: a copy being read holds the file as before or after it.
  const OwnWrite write(fd);
  int error = os::WriteFully(fd, off_t(run.keptOffset), run.keptBytes.constData(),
                             size_t(run.keptBytes.size()));
  if (error == 0) error = os::SetLength(fd, off_t(run.startLength));
  return error != 0 ? error : os::SyncData(fd);
}

FileStatus AppendJournal::PlayBack(const QString& dataPath, const QString& fileName, int fd) {
  const QString self = QDir::cleanPath(QFileInfo(dataPath).absoluteFilePath());
  const QString own = PathFor(dataPath);
  const QString ownState = StatePath(dataPath);
  // The run's journal lies beside its first file, which need not be this one.
  QStringList paths{own, ownState};
  for (const QString& folder : {QFileInfo(dataPath).absolutePath(), RollbackJournal::StateFolder()})
    for (const QString& path : JournalsIn(folder))
      if (!paths.contains(path) && QFileInfo(path).fileName() != QFileInfo(own).fileName())
        paths << path;
  FileStatus found;
  for (const QString& path : paths) {
    const bool ours = path == own || path == ownState;
    const bool inStateFolder =
        QFileInfo(path).absolutePath() == QDir(RollbackJournal::StateFolder()).absolutePath();
    const QByteArray encoded = QFile::encodeName(path);
    QByteArray bytes;
    int error = 0;
    const JournalLook look = ReadJournalFile(path, bytes, error);
    // Another file's journal that cannot be read is that file's to settle.
    if (look == JournalLook::None || (look != JournalLook::Read && !ours)) continue;
    if (look == JournalLook::Refused) {
      found = FileStatus::Failure(FileStatus::Problem::JournalRefused, fileName)
                  .with({path, QFileInfo(ownState).absolutePath()});
      continue;
    }
    if (look == JournalLook::Failed) return FileStatus::FromErrno(error, fileName).notRestored();
    std::vector<AppendRun> runs;
    if (!Decode(bytes, runs)) {
      // Dead, or torn before the first record was written: nothing to undo. Another file's may
      // still be being written by the program that holds that file.
      if (ours) os::Unlink(encoded.constData());
      continue;
    }
    const auto named = std::find_if(runs.begin(), runs.end(), [&](const AppendRun& run) {
      return PathIn(path, inStateFolder, run) == self;
    });
    if (named == runs.end()) continue;

    // Every file of the run, open for writing and kept from other programs while it is settled.
    std::vector<int> fds(runs.size(), -1);
    auto closeOthers = [&] {
      for (size_t i = 0; i < runs.size(); ++i)
        if (fds[i] >= 0 && fds[i] != fd) {
          ReleaseLock(fds[i]);
          os::Close(fds[i]);
        }
    };
    FileStatus unsettled;
    for (size_t i = 0; i < runs.size() && unsettled.ok(); ++i) {
      const QString at = PathIn(path, inStateFolder, runs[i]);
      if (at == self) {
        fds[i] = fd;
        continue;
      }
      fds[i] = os::Open(QFile::encodeName(at).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
      if (fds[i] < 0) {
        // A file of the run that is gone has nothing to put back.
        if (errno != ENOENT) unsettled = FileStatus::FromErrno(errno, runs[i].fileName);
        continue;
      }
      if (FileStatus locked = LockForWriting(fds[i], runs[i].fileName); !locked.ok())
        unsettled = locked;
    }
    if (!unsettled.ok()) {
      closeOthers();
      return unsettled.notRestored();
    }
    const bool landed = !HeldJournals().contains(path) &&
                        std::all_of(runs.begin(), runs.end(), [&](const AppendRun& run) {
                          const int at = fds[size_t(&run - runs.data())];
                          return at >= 0 && Landed(run, at);
                        });
    bool foreign = false;
    for (size_t i = 0; i < runs.size() && unsettled.ok(); ++i) {
      if (fds[i] < 0) continue;
      // A run that had finished is kept, waited for before its journal goes: a program killed
      // before its wait left it in memory only. One that had not is put back in every file.
      if (landed) {
        if (const int synced = os::SyncData(fds[i]); synced != 0)
          unsettled = FileStatus::FromErrno(synced, runs[i].fileName);
      } else if (Fits(runs[i], fds[i])) {
        if (const int undone = UndoAppendRun(fds[i], runs[i]); undone != 0)
          unsettled = FileStatus::FromErrno(undone, runs[i].fileName);
      } else {
        foreign = true;
      }
    }
    closeOthers();
    if (!unsettled.ok()) return unsettled.notRestored();
    HeldJournals().erase(path);
    if (foreign) {
      const QString aside = RollbackJournal::SetAside(path);
      found =
          FileStatus::Failure(FileStatus::Problem::ForeignJournal, fileName).with({path, aside});
      continue;
    }
    os::Unlink(encoded.constData());
  }
  return found;
}

FileStatus AppendJournal::keep(const std::vector<AppendRun>& runs) {
  close();
  const QString& dataPath = runs.front().path;
  fileName_ = runs.front().fileName;
  const QByteArray bytes = Encode(runs);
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
    // A journal whose name is lost in a power cut cannot be played back.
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
  return FileStatus::FromErrno(error != 0 ? error : EEXIST, fileName_);
}

FileStatus AppendJournal::kill() {
  if (fd_ < 0) return FileStatus::Success();
  // Not waited for: every file's records have been waited for (or put back and waited for), and
  // a journal that a power cut brings back whole with every record in its files counts as done
  // at the next opening, while one with a file put back puts back the others.
  const int error = os::WriteFully(fd_, 0, &kDeadByte, 1);
  // Without its name it is not found again either, unless a power cut brings the name back.
  const bool gone = os::Unlink(QFile::encodeName(path_).constData()) == 0 || errno == ENOENT;
  if (error != 0 && !gone) return FileStatus::FromErrno(error, fileName_);
  os::Close(fd_);
  fd_ = -1;
  DeadJournalFolders().insert(QFileInfo(path_).absolutePath());
  return FileStatus::Success();
}

void AppendJournal::hold() {
  if (fd_ >= 0) HeldJournals().insert(path_);
}

void AppendJournal::close() {
  // A live journal stays for the next opening to play back.
  if (fd_ >= 0) os::Close(fd_);
  fd_ = -1;
}

void AppendJournal::SettleDeaths() {
  for (const QString& folder : DeadJournalFolders().takeAll())
    os::SyncFolder(QFile::encodeName(folder).constData());
}

}  // namespace records
