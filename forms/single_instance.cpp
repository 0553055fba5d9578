// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/single_instance.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cerrno>
#include <cstring>

#include "records/file_calls.h"
#include "records/file_status.h"
#include "records/folder_lock.h"
#include "records/problem_report.h"

namespace forms {

namespace os = records::os;

namespace {

constexpr int kAnswerMs = 2000;  // how long a start waits for the program that holds its folder
constexpr int kIdleMs = 5000;    // how long a connection may stay silent
constexpr int kLongestRequest = 8192;
constexpr QByteArrayView kRequestWord = "tamvero-forward ";

// Fills a socket address; false when the path does not fit in one.
bool AddressOf(const QString& path, sockaddr_un& address) {
  const QByteArray bytes = QFile::encodeName(path);
  address = {};
  address.sun_family = AF_UNIX;
  if (bytes.isEmpty() || size_t(bytes.size()) >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
  return true;
}

// Whether the program at the other end of a connected socket runs as this user.
bool PeerIsThisUser(int fd) {
  ucred peer{};
  socklen_t length = sizeof peer;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == ::getuid();
}

// "device inode" of a folder; empty when it cannot be read.
QByteArray IdentityOf(const QString& folder) {
  struct stat info {};
  if (os::Stat(QFile::encodeName(folder).constData(), &info) != 0) return {};
  return QByteArray::number(qulonglong(info.st_dev)) + ' ' +
         QByteArray::number(qulonglong(info.st_ino));
}

enum class Asked { NoConnection, CameForward, OtherFolder, Silent };

// Asks the program listening on `socketPath` to come forward, waiting until `deadline`.
Asked AskRunningProgram(const QString& socketPath, const QByteArray& request,
                        const QDeadlineTimer& deadline) {
  sockaddr_un address{};
  struct stat info {};
  // Only a socket of this user's under the very name: a link there is never followed.
  if (!AddressOf(socketPath, address) || os::LStat(address.sun_path, &info) != 0 ||
      !S_ISSOCK(info.st_mode) || info.st_uid != ::getuid())
    return Asked::NoConnection;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return Asked::NoConnection;
  auto done = [fd](Asked asked) {
    ::close(fd);
    return asked;
  };
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    // A full queue of connections means the program there takes none: it is busy or stopped.
    return done(errno == EAGAIN ? Asked::Silent : Asked::NoConnection);
  if (!PeerIsThisUser(fd)) return done(Asked::NoConnection);
  if (::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL) != request.size())
    return done(Asked::Silent);
  QByteArray answer;
  while (!answer.endsWith('\n') && answer.size() < 64) {
    pollfd wait{fd, POLLIN, 0};
    if (::poll(&wait, 1, int(deadline.remainingTime())) <= 0) return done(Asked::Silent);
    char bytes[64];
    const ssize_t got = ::recv(fd, bytes, sizeof bytes, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return done(Asked::Silent);
    answer.append(bytes, got);
  }
  if (answer == SingleInstance::kCameForward) return done(Asked::CameForward);
  if (answer == SingleInstance::kOtherFolder) return done(Asked::OtherFolder);
  return done(Asked::Silent);
}

// The program goes on, so a note on the standard error is enough: no box holds up the start.
void Note(const QString& text) {
  records::ReportWithoutWindow(text);
}

// A start whose lock cannot be had runs as if it were alone, saying why.
SingleInstance::Claim RunsUnguarded(const QByteArray& lockPath, int error) {
  Note(QStringLiteral("zámek „%1“ nelze použít: %2; program běží bez hlídání jednoho programu "
                      "na složku.")
           .arg(QFile::decodeName(lockPath), records::FileStatus::Reason(error)));
  return SingleInstance::Claim::Holder;
}

}  // namespace

// One connection of a later start, read as it comes.
struct SingleInstance::Connection {
  std::unique_ptr<QSocketNotifier> notifier;
  QTimer idle;
  QByteArray request;
};

SingleInstance::SingleInstance(std::function<void()> comeForward)
    : comeForward_(std::move(comeForward)) {}

SingleInstance::~SingleInstance() {
  connections_.clear();
  notifier_.reset();
  if (listener_ >= 0) {
    ::close(listener_);
    os::Unlink(QFile::encodeName(socketPath_).constData());
  }
}

QByteArray SingleInstance::Request(const QString& folder) {
  return kRequestWord.toByteArray() + IdentityOf(folder) + ' ' +
         records::CanonicalFolderPath(folder).toUtf8() + '\0';
}

QString SingleInstance::NotAnsweringMessage(const QString& folder) {
  return QStringLiteral(
             "Tamvero se složkou „%1“ už běží, ale neodpovídá. Počkejte, až doběhne, nebo ho "
             "ukončete, a spusťte Tamvero znovu.")
      .arg(QDir::toNativeSeparators(folder));
}

QString SingleInstance::HeldByCommandMessage(const QString& folder) {
  return QStringLiteral(
             "Složku „%1“ právě mění jiný program (například obnova zálohy příkazem "
             "tamvero-csv). Počkejte, až skončí, a spusťte Tamvero znovu.")
      .arg(QDir::toNativeSeparators(folder));
}

SingleInstance::Claim SingleInstance::claim(const QString& folder) {
  const QString socketPath = records::FolderSocketPath(folder);
  sockaddr_un address{};
  if (!AddressOf(socketPath, address)) {
    Note(
        QStringLiteral("pro hlídání jednoho programu na složku není soukromá složka; "
                       "program běží bez něj."));
    return Claim::Holder;
  }
  // The lock says whether a program holds the folder: the system lets it go when that program
  // ends in any way, so a socket it left behind is known to be dead.
  const QByteArray request = Request(folder);
  const QDeadlineTimer deadline(kAnswerMs);
  for (;;) {
    const records::FolderLock::Result taken = lock_.take(folder);
    if (taken == records::FolderLock::Result::Taken) break;
    if (taken == records::FolderLock::Result::NoPrivateFolder ||
        taken == records::FolderLock::Result::Unusable)
      return RunsUnguarded(lock_.path(), lock_.error());
    switch (AskRunningProgram(socketPath, request, deadline)) {
      case Asked::CameForward:
        return Claim::HandedOver;
      case Asked::OtherFolder:
        // The program under this name holds a folder that once stood at this path.
        Note(QStringLiteral("složku „%1“ hlídá jiný program; tento běží bez hlídání.").arg(folder));
        return Claim::Holder;
      case Asked::Silent:
        return Claim::NotAnswering;
      case Asked::NoConnection:
        break;  // it is starting and not listening yet, or has just ended
    }
    // Nothing has listened all this time: the lock is held by a command that changes the folder
    // (tamvero-csv restore or undo), not by the program.
    if (deadline.hasExpired()) return Claim::HeldByCommand;
    QThread::msleep(20);
  }
  folderIdentity_ = IdentityOf(folder);
  os::Unlink(address.sun_path);  // left behind by a program that has ended
  listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (listener_ < 0 ||
      ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 16) != 0) {
    if (listener_ >= 0) ::close(listener_);
    listener_ = -1;
    return Claim::Holder;
  }
  socketPath_ = socketPath;
  notifier_ = std::make_unique<QSocketNotifier>(listener_, QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &SingleInstance::accept);
  return Claim::Holder;
}

void SingleInstance::accept() {
  for (;;) {
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return;
    // Another user's program is never answered.
    if (!PeerIsThisUser(fd)) {
      ::close(fd);
      continue;
    }
    auto connection = std::make_unique<Connection>();
    connection->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(connection->notifier.get(), &QSocketNotifier::activated, this,
            [this, fd] { read(fd); });
    connection->idle.setSingleShot(true);
    connect(&connection->idle, &QTimer::timeout, this, [this, fd] { close(fd); });
    connection->idle.start(kIdleMs);
    connections_[fd] = std::move(connection);
  }
}

void SingleInstance::read(int fd) {
  Connection& connection = *connections_.at(fd);
  char bytes[512];
  const ssize_t got = ::recv(fd, bytes, sizeof bytes, 0);
  if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
  if (got <= 0) return close(fd);
  connection.request.append(bytes, got);
  const qsizetype end = connection.request.indexOf('\0');
  if (end < 0) {
    if (connection.request.size() > kLongestRequest) close(fd);
    return;
  }
  // "tamvero-forward DEVICE INODE PATH": the same folder when device and inode are ours.
  const QByteArray request = connection.request.left(end);
  const QList<QByteArray> words = request.startsWith(kRequestWord)
                                      ? request.sliced(kRequestWord.size()).split(' ')
                                      : QList<QByteArray>{};
  const bool ours = words.size() >= 3 && !folderIdentity_.isEmpty() &&
                    words[0] + ' ' + words[1] == folderIdentity_;
  if (ours) comeForward();
  const char* answer = ours ? kCameForward : kOtherFolder;
  ::send(fd, answer, std::strlen(answer), MSG_NOSIGNAL);
  close(fd);
}

void SingleInstance::close(int fd) {
  // The notifier goes before its descriptor, and later, as it may be the one calling.
  if (auto found = connections_.find(fd); found != connections_.end()) {
    found->second->notifier->setEnabled(false);
    found->second->idle.stop();
    QTimer::singleShot(0, this, [this, fd] {
      connections_.erase(fd);
      ::close(fd);
    });
  }
}

void SingleInstance::comeForward() {
  if (QWidget* modal = QApplication::activeModalWidget()) {
    modal->raise();
    modal->activateWindow();
    return;
  }
  comeForward_();
}

}  // namespace forms
