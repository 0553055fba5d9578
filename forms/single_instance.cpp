// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/single_instance.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QWidget>

namespace forms {

namespace {

constexpr int kWaitMs = 2000;
constexpr QByteArrayView kRequest = "forward\n";

// Whether the program at the other end of the socket runs as this user: in a folder for
// temporary files that every user may write, another user could listen under our name.
bool PeerIsThisUser(const QLocalSocket& socket) {
  ucred peer{};
  socklen_t length = sizeof peer;
  return ::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &length) ==
             0 &&
         peer.uid == ::getuid();
}

// Asks the program listening on `name` to come forward; false when none of this user's listens
// there.
bool AskRunningProgram(const QString& name) {
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(kWaitMs) || !PeerIsThisUser(socket)) return false;
  socket.write(kRequest.data(), kRequest.size());
  socket.waitForBytesWritten(kWaitMs);
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kWaitMs);
  return true;
}

}  // namespace

SingleInstance::SingleInstance(std::function<void()> comeForward)
    : comeForward_(std::move(comeForward)) {
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::answer);
}

QString SingleInstance::SocketName(const QString& folder) {
  const QFileInfo info(folder);
  const QString path = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
  const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256);
  const QString name = QStringLiteral("tamvero-%1-%2")
                           .arg(::getuid())
                           .arg(QString::fromLatin1(hash.toHex().left(32)));
  // The user's own folder for sockets when the session has one; else the temporary folder.
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  return QFileInfo(runtime).isDir() ? QDir(runtime).filePath(name) : name;
}

bool SingleInstance::claim(const QString& folder) {
  const QString name = SocketName(folder);
  if (AskRunningProgram(name)) return false;
  if (server_.listen(name)) return true;
  if (server_.serverError() != QAbstractSocket::AddressInUseError) return true;
  // The socket is there but nobody answered a moment ago: a program that started at the same
  // time may have just made it; otherwise it is left from a program that was killed. (Qt
  // replaces a socket of this user's by itself; other builds may refuse instead.)
  if (AskRunningProgram(name)) return false;
  QLocalServer::removeServer(name);
  server_.listen(name);
  return true;
}

void SingleInstance::answer() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      if (!socket->canReadLine()) return;
      if (socket->readLine() == kRequest) comeForward();
      socket->disconnectFromServer();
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
