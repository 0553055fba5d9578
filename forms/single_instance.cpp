#include "forms/single_instance.h"

#include <unistd.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QLocalSocket>
#include <QWidget>

namespace forms {

namespace {

constexpr int kWaitMs = 2000;
constexpr QByteArrayView kRequest = "forward\n";

// Asks the program listening on `name` to come forward; false when none listens there.
bool AskRunningProgram(const QString& name) {
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(kWaitMs)) return false;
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
  return QStringLiteral("tamvero-%1-%2")
      .arg(::getuid())
      .arg(QString::fromLatin1(hash.toHex().left(32)));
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
