// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/page_history.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimeZone>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

#include "records/clock.h"
#include "records/file_calls.h"
#include "records/file_status.h"
#include "records/problem_report.h"
#include "records/user_folders.h"

namespace records {

namespace {

constexpr QByteArrayView kMagic = "TVHIST02";
constexpr qsizetype kChecksumLength = 8;
// A change of ours is two pages of a few kilobytes; a bigger length is not a change.
constexpr quint32 kLargestChange = 1 << 20;
constexpr qint64 kFileBytes = PageHistoryLimits::kBytes / 16;

// FNV-1a over 64 bits: it tells a change cut short or overwritten from a whole one, at a
// fraction of the cost of a cryptographic hash on every page written.
QByteArray Checksum(QByteArrayView bytes) {
  quint64 hash = 14695981039346656037ull;
  for (const char byte : bytes) hash = (hash ^ quint8(byte)) * 1099511628211ull;
  QByteArray sum(kChecksumLength, '\0');
  qToLittleEndian(hash, sum.data());
  return sum;
}

template <typename T>
void Append(QByteArray& bytes, T value) {
  char buffer[sizeof(T)];
  qToLittleEndian(value, buffer);
  bytes.append(buffer, sizeof(T));
}

void AppendText(QByteArray& bytes, const QString& text) {
  const QByteArray utf8 = text.toUtf8().left(0xFFFF);
  Append<quint16>(bytes, quint16(utf8.size()));
  bytes += utf8;
}

void AppendBytes(QByteArray& bytes, QByteArrayView data) {
  Append<quint32>(bytes, quint32(data.size()));
  bytes += data;
}

QByteArray EncodeChange(const PageChange& change) {
  QByteArray payload;
  payload.reserve(64 + change.before.size() + change.after.size());
  Append<qint64>(payload, change.id);
  Append<qint64>(payload, change.time.toMSecsSinceEpoch());
  Append<qint32>(payload, change.page);
  AppendText(payload, change.fileName);
  AppendText(payload, change.screen);
  AppendBytes(payload, change.before);
  AppendBytes(payload, change.after);
  QByteArray bytes;
  Append<quint32>(bytes, quint32(payload.size()));
  bytes += payload;
  bytes += Checksum(payload);
  return bytes;
}

// Reads the fields of a change in turn, each within what is left.
class Reader {
 public:
  explicit Reader(QByteArrayView bytes) : bytes_(bytes) {}
  template <typename T>
  bool take(T& value) {
    if (left() < qsizetype(sizeof(T))) return false;
    value = qFromLittleEndian<T>(bytes_.data() + at_);
    at_ += sizeof(T);
    return true;
  }
  bool take(QByteArray& out, qsizetype length) {
    if (length < 0 || left() < length) return false;
    out = bytes_.sliced(at_, length).toByteArray();
    at_ += length;
    return true;
  }
  bool text(QString& out) {
    quint16 length = 0;
    QByteArray utf8;
    if (!take(length) || !take(utf8, length)) return false;
    out = QString::fromUtf8(utf8);
    return true;
  }
  bool bytes(QByteArray& out) {
    quint32 length = 0;
    return take(length) && take(out, qsizetype(length));
  }
  qsizetype left() const { return bytes_.size() - at_; }

 private:
  QByteArrayView bytes_;
  qsizetype at_ = 0;
};

bool DecodeChange(QByteArrayView payload, PageChange& change) {
  Reader reader(payload);
  qint64 ms = 0;
  qint32 page = 0;
  if (!reader.take(change.id) || !reader.take(ms) || !reader.take(page) ||
      !reader.text(change.fileName) || !reader.text(change.screen) ||
      !reader.bytes(change.before) || !reader.bytes(change.after) || reader.left() != 0)
    return false;
  change.time = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
  change.page = page;
  return change.id > 0 && page > 0;
}

// What one history file holds: its changes, and how many of its bytes are whole ones.
struct FileRead {
  bool ours = false;   // it begins as a history file of this version
  bool whole = false;  // nothing cut short or damaged behind its last change
  qint64 wholeBytes = 0;
  std::vector<PageChange> changes;
};

FileRead ParseHistoryFile(QByteArrayView bytes) {
  FileRead read;
  if (!bytes.startsWith(kMagic)) return read;
  read.ours = true;
  qsizetype at = kMagic.size();
  while (bytes.size() - at >= 4) {
    const quint32 length = qFromLittleEndian<quint32>(bytes.data() + at);
    if (length > kLargestChange || bytes.size() - at - 4 < qsizetype(length) + kChecksumLength)
      break;
    const QByteArrayView payload = bytes.sliced(at + 4, length);
    PageChange change;
    if (Checksum(payload) != bytes.sliced(at + 4 + length, kChecksumLength) ||
        !DecodeChange(payload, change))
      break;
    read.changes.push_back(std::move(change));
    at += 4 + qsizetype(length) + kChecksumLength;
  }
  read.wholeBytes = at;
  read.whole = at == bytes.size();
  return read;
}

bool OwnPlainFile(const struct stat& info) {
  return S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

// Opens the user's own plain file at `path` without following a link; -1 with errno (ELOOP for
// anything else in its place).
int OpenOwnFile(const QString& path, int flags) {
  const int fd =
      os::Open(QFile::encodeName(path).constData(), flags | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat info {};
  if (os::FStat(fd, &info) != 0 || !OwnPlainFile(info)) {
    const int error = errno != 0 && !S_ISREG(info.st_mode) ? ELOOP : errno;
    os::Close(fd);
    errno = error == 0 ? ELOOP : error;
    return -1;
  }
  return fd;
}

int ReadWhole(const QString& path, QByteArray& bytes) {
  const int fd = OpenOwnFile(path, O_RDONLY);
  if (fd < 0) return errno;
  struct stat info {};
  int error = os::FStat(fd, &info) == 0 ? 0 : errno;
  if (error == 0) {
    bytes = QByteArray(qsizetype(std::min<off_t>(info.st_size, 2 * kFileBytes)), '\0');
    size_t done = 0;
    error = os::ReadFully(fd, 0, bytes.data(), size_t(bytes.size()), done);
    bytes.truncate(qsizetype(done));
  }
  os::Close(fd);
  return error;
}

const QRegularExpression& HistoryFileName() {
  static const QRegularExpression name(QStringLiteral("^([0-9a-f]{16})\\.tvh$"));
  return name;
}

QString FileNameFor(qint64 firstId) {
  return QStringLiteral("%1.tvh").arg(quint64(firstId), 16, 16, QLatin1Char('0'));
}

QString PassedOver(const QString& path, int error) {
  if (error == ELOOP)
    return QStringLiteral(
               "Soubor historie změn „%1“ není obyčejný soubor uživatele (například "
               "odkaz); program ho přeskočil a nečetl ani nezapsal.")
        .arg(path);
  return QStringLiteral("Soubor historie změn „%1“ nelze číst: %2; program ho přeskočil.")
      .arg(path, FileStatus::Reason(error));
}

QString DamagedFile(const QString& path) {
  return QStringLiteral(
             "Soubor historie změn „%1“ je jiné verze nebo poškozený; program ho "
             "přeskočil a nechal, jak je.")
      .arg(path);
}

struct HistoryFile {
  qint64 firstId = 0;
  QString path;
  qint64 bytes = 0;
  // The time of its newest change, once this run has read or written it; trimming asks for it at
  // every new file, and reading a whole file each time would cost more than the writes it serves.
  QDateTime newest;
};

// The history files of a folder in the order of their numbers, and what was passed over.
std::vector<HistoryFile> ListHistory(const QString& folder, QStringList& problems,
                                     qint64& highestName) {
  std::vector<HistoryFile> files;
  std::vector<std::string> names;
  highestName = 0;
  if (os::ListFolder(QFile::encodeName(folder).constData(), names) != 0) {
    if (errno != ENOENT) problems << PassedOver(folder, errno);
    return files;
  }
  for (const std::string& entry : names) {
    const QString name = QFile::decodeName(QByteArray::fromStdString(entry));
    const QRegularExpressionMatch match = HistoryFileName().match(name);
    if (!match.hasMatch()) continue;
    const QString path = QDir(folder).filePath(name);
    const qint64 firstId = qint64(match.captured(1).toULongLong(nullptr, 16));
    highestName = std::max(highestName, firstId);
    struct stat info {};
    if (os::LStat(QFile::encodeName(path).constData(), &info) != 0) {
      problems << PassedOver(path, errno);
      continue;
    }
    if (!OwnPlainFile(info)) {
      problems << PassedOver(path, ELOOP);
      continue;
    }
    files.push_back({firstId, path, qint64(info.st_size), {}});
  }
  std::sort(files.begin(), files.end(),
            [](const HistoryFile& a, const HistoryFile& b) { return a.firstId < b.firstId; });
  return files;
}

// What a data folder's history is found by: the folder's device and inode, and the state
// folder's setting, which tests change.
using FolderKey = std::tuple<quint64, quint64, QByteArray>;

int LookAtFolder(const DataFolder& folder, FolderKey& key) {
  const FolderIdentity seen = IdentityOf(folder);
  if (!seen.known) return errno;
  key = {seen.device, seen.inode, qgetenv("XDG_STATE_HOME")};
  return 0;
}

QString HistoryFolderNamed(const FolderKey& key) {
  return QDir(ProgramStateFolder())
      .filePath(QStringLiteral("historie/%1-%2")
                    .arg(std::get<0>(key), 0, 16)
                    .arg(std::get<1>(key), 0, 16));
}

QString HistoryFolderOf(const DataFolder& folder, int& error) {
  FolderKey key;
  error = LookAtFolder(folder, key);
  return error == 0 ? HistoryFolderNamed(key) : QString();
}

// The history of one data folder as this run writes it.
class HistoryLog {
 public:
  explicit HistoryLog(QString folder) : folder_(std::move(folder)) {}
  ~HistoryLog() { closeFile(); }
  const QString& folder() const { return folder_; }

  // 0 or the errno that kept the change out; what was passed over goes to `problems`.
  int keep(PageChange change, QStringList& problems);
  bool told = false;

 private:
  int load(QStringList& problems);
  int beginFile(QStringList& problems);
  void dropOld(const QDateTime& now);
  void closeFile() {
    if (fd_ >= 0) os::Close(fd_);
    fd_ = -1;
  }
  qint64 totalBytes() const {
    qint64 total = 0;
    for (const HistoryFile& file : files_) total += file.bytes;
    return total;
  }

  QString folder_;
  bool loaded_ = false;
  std::vector<HistoryFile> files_;  // the last one is written to, when fd_ is open
  int fd_ = -1;
  qint64 changesInFile_ = 0;
  qint64 lastId_ = 0;
};

int HistoryLog::load(QStringList& problems) {
  closeFile();
  loaded_ = false;
  if (const int error = MakeOwnFolder(ProgramStateFolder(), folder_); error != 0) return error;
  qint64 highestName = 0;
  files_ = ListHistory(folder_, problems, highestName);
  lastId_ = highestName;
  // The last file of ours is written on, unless it was cut short or is of another version.
  while (!files_.empty()) {
    HistoryFile& last = files_.back();
    QByteArray bytes;
    if (const int error = ReadWhole(last.path, bytes); error != 0) {
      problems << PassedOver(last.path, error);
      files_.pop_back();
      continue;
    }
    const FileRead read = ParseHistoryFile(bytes);
    if (!read.ours) {
      problems << DamagedFile(last.path);
      files_.pop_back();
      continue;
    }
    if (!read.changes.empty()) lastId_ = std::max(lastId_, read.changes.back().id);
    for (const PageChange& change : read.changes)
      if (!last.newest.isValid() || change.time > last.newest) last.newest = change.time;
    if (read.whole && qint64(read.changes.size()) < PageHistoryLimits::kChangesPerFile) {
      fd_ = OpenOwnFile(last.path, O_WRONLY);
      if (fd_ < 0) return errno;
      changesInFile_ = qint64(read.changes.size());
    } else if (!read.whole) {
      problems << DamagedFile(last.path);
    }
    break;
  }
  loaded_ = true;
  return 0;
}

int HistoryLog::beginFile(QStringList& problems) {
  closeFile();
  const QString name = FileNameFor(lastId_ + 1);
  const QString path = QDir(folder_).filePath(name);
  // Made beside under a name of its own (created exclusively, so never through a link).
  QByteArray besideName =
      QFile::encodeName(QDir(folder_).filePath(QLatin1Char('.') + name)) + "-XXXXXX";
  const int fd = os::CreateUnique(besideName.data());
  if (fd < 0) return errno;
  int error = os::WriteFully(fd, 0, kMagic.data(), size_t(kMagic.size()));
  if (error == 0) error = os::SyncData(fd);
  if (error == 0 && os::RenameWithoutReplacing(besideName.constData(),
                                               QFile::encodeName(path).constData()) != 0) {
    error = errno;
    if (error == EEXIST) problems << PassedOver(path, ELOOP);
  }
  if (error != 0) {
    os::RemoveEntry(besideName.constData());
    os::Close(fd);
    return error;
  }
  os::SyncFolder(QFile::encodeName(folder_).constData());
  fd_ = fd;
  changesInFile_ = 0;
  files_.push_back({lastId_ + 1, path, kMagic.size(), {}});
  return 0;
}

void HistoryLog::dropOld(const QDateTime& now) {
  const QDateTime cutoff = now.addDays(-PageHistoryLimits::kDays);
  while (files_.size() > 1) {
    HistoryFile& oldest = files_.front();
    const qint64 newer = lastId_ - files_[1].firstId + 1;
    if (newer < PageHistoryLimits::kAtLeast) return;
    if (!oldest.newest.isValid()) {
      QByteArray bytes;
      if (ReadWhole(oldest.path, bytes) != 0) return;
      // A file without a change is as old as can be.
      oldest.newest = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
      for (const PageChange& change : ParseHistoryFile(bytes).changes)
        oldest.newest = std::max(oldest.newest, change.time);
    }
    if (oldest.newest >= cutoff) return;
    if (os::RemoveEntry(QFile::encodeName(oldest.path).constData()) != 0) return;
    files_.erase(files_.begin());
  }
}

int HistoryLog::keep(PageChange change, QStringList& problems) {
  if (!loaded_)
    if (const int error = load(problems); error != 0) return error;
  // Another program may have written the history meanwhile: the file is taken as it is now.
  if (fd_ >= 0) {
    struct stat info {};
    if (os::FStat(fd_, &info) != 0) return errno;
    if (info.st_nlink == 0 || qint64(info.st_size) != files_.back().bytes)
      if (const int error = load(problems); error != 0) return error;
  }
  change.id = lastId_ + 1;
  const QByteArray bytes = EncodeChange(change);
  if (fd_ < 0 || changesInFile_ >= PageHistoryLimits::kChangesPerFile ||
      files_.back().bytes + bytes.size() > kFileBytes) {
    if (const int error = beginFile(problems); error != 0) return error;
    dropOld(change.time);
  }
  // The oldest files go first when the history would grow too big.
  while (files_.size() > 1 && totalBytes() + bytes.size() > PageHistoryLimits::kBytes) {
    if (os::RemoveEntry(QFile::encodeName(files_.front().path).constData()) != 0) return errno;
    files_.erase(files_.begin());
  }
  HistoryFile& current = files_.back();
  if (const int error =
          os::WriteFully(fd_, off_t(current.bytes), bytes.constData(), size_t(bytes.size()));
      error != 0) {
    // What part of the change reached the file is cut off again; should even that fail, the
    // next run passes over the damaged tail and begins a new file.
    if (os::FTruncate(fd_, off_t(current.bytes)) != 0) closeFile();
    return error;
  }
  current.bytes += bytes.size();
  if (!current.newest.isValid() || change.time > current.newest) current.newest = change.time;
  ++changesInFile_;
  lastId_ = change.id;
  return 0;
}

std::mutex& HistoryMutex() {
  static std::mutex mutex;
  return mutex;
}

// The histories this run writes, by their folders' identity; a page flip looks its own up every
// time.
std::map<FolderKey, std::unique_ptr<HistoryLog>>& Logs() {
  static std::map<FolderKey, std::unique_ptr<HistoryLog>> logs;
  return logs;
}

// The folders that could not be looked at, by their paths, each told once.
std::map<QString, bool>& UnseenFolders() {
  static std::map<QString, bool> told;
  return told;
}

std::function<void(const QString&)>& Teller() {
  static std::function<void(const QString&)> teller = ReportWithoutWindow;
  return teller;
}

}  // namespace

void SetHistoryProblemTeller(std::function<void(const QString&)> teller) {
  std::lock_guard lock(HistoryMutex());
  Teller() = teller ? std::move(teller) : ReportWithoutWindow;
}

QString PageHistoryFolder(const DataFolder& folder) {
  int error = 0;
  return HistoryFolderOf(folder, error);
}

FolderIdentity IdentityOf(const DataFolder& folder) {
  struct stat info {};
  if (os::Stat(QFile::encodeName(folder.path()).constData(), &info) != 0) return {};
  return {quint64(info.st_dev), quint64(info.st_ino), true};
}

void KeepPageChange(const DataFolder& folder, const QString& fileName, int page,
                    const QString& screen, QByteArrayView before, QByteArrayView after) {
  KeepPageChange(folder, FolderIdentity(), fileName, page, screen, before, after);
}

void KeepPageChange(const DataFolder& folder, const FolderIdentity& seen, const QString& fileName,
                    int page, const QString& screen, QByteArrayView before, QByteArrayView after) {
  PageChange change;
  change.time = Clock::Now();
  change.fileName = fileName;
  change.page = page;
  change.screen = screen;
  change.before = before.toByteArray();
  change.after = after.toByteArray();

  QStringList problems;
  std::function<void(const QString&)> teller;
  {
    std::lock_guard lock(HistoryMutex());
    FolderKey key{seen.device, seen.inode, {}};
    int error = 0;
    if (seen.known)
      std::get<2>(key) = qgetenv("XDG_STATE_HOME");
    else
      error = LookAtFolder(folder, key);
    HistoryLog* log = nullptr;
    QString historyFolder = folder.path();
    if (error == 0) {
      std::unique_ptr<HistoryLog>& kept = Logs()[key];
      if (!kept) kept = std::make_unique<HistoryLog>(HistoryFolderNamed(key));
      log = kept.get();
      historyFolder = log->folder();
      error = log->keep(std::move(change), problems);
    }
    if (error != 0)
      problems.prepend(QStringLiteral("Změnu stránky nelze zapsat do historie změn (%1): %2. "
                                      "Stránka je zapsaná; jen ji nepůjde vrátit.")
                           .arg(historyFolder, FileStatus::Reason(error)));
    if (problems.isEmpty()) return;
    // A folder that cannot be looked at is told once by its path.
    bool& told = log != nullptr ? log->told : UnseenFolders()[folder.path()];
    if (told) return;
    told = true;
    teller = Teller();
  }
  // Told outside the lock: a box that waits for the user lets other pages be written meanwhile.
  teller(problems.join(u'\n'));
}

PageHistory ReadPageHistory(const DataFolder& folder) {
  PageHistory history;
  int error = 0;
  const QString historyFolder = HistoryFolderOf(folder, error);
  if (error != 0) {
    history.problems << PassedOver(folder.path(), error);
    return history;
  }
  qint64 highestName = 0;
  for (const HistoryFile& file : ListHistory(historyFolder, history.problems, highestName)) {
    QByteArray bytes;
    if (const int readError = ReadWhole(file.path, bytes); readError != 0) {
      history.problems << PassedOver(file.path, readError);
      continue;
    }
    FileRead read = ParseHistoryFile(bytes);
    if (!read.whole) history.problems << DamagedFile(file.path);
    for (PageChange& change : read.changes) history.changes.push_back(std::move(change));
  }
  std::stable_sort(history.changes.begin(), history.changes.end(),
                   [](const PageChange& a, const PageChange& b) { return a.id < b.id; });
  return history;
}

}  // namespace records
