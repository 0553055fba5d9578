// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Two real Syncthing instances on this machine that keep one folder each in step over
// 127.0.0.1, as two computers of a household would: started by the test, with discovery,
// relays, NAT, usage and crash reports and upgrades off, driven through their REST API with the
// API key that `syncthing generate` wrote, and stopped by the test again.

#include <QByteArray>
#include <QJsonDocument>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <array>
#include <chrono>
#include <functional>
#include <memory>

namespace sync_testing {

// The Syncthing program, or empty when it is not installed.
QString SyncthingProgram();

class SyncthingInstance {
 public:
  // Generates a new device in a home folder of its own, with a GUI and a listening port on
  // 127.0.0.1, keeping `folder`.
  SyncthingInstance(const QString& name, const QString& folder);
  ~SyncthingInstance();
  SyncthingInstance(const SyncthingInstance&) = delete;
  SyncthingInstance& operator=(const SyncthingInstance&) = delete;

  bool ready() const { return !deviceId_.isEmpty(); }
  const QString& deviceId() const { return deviceId_; }
  const QString& folder() const { return folder_; }
  int listenPort() const { return listenPort_; }
  // What went wrong, and the end of its log.
  QString problem() const;

  bool start();
  void stop();

  // REST calls; the answer's JSON, or a null document on a failure (problem() says why).
  QJsonDocument get(const QString& path);
  bool post(const QString& path, const QByteArray& json = {});
  bool put(const QString& path, const QByteArray& json);

  // The peer at 127.0.0.1 and the shared folder "tamvero", added through the REST API.
  bool addPeer(const SyncthingInstance& peer);
  bool shareFolderWith(const SyncthingInstance& peer);
  bool pausePeer(const SyncthingInstance& peer);
  bool resumePeer(const SyncthingInstance& peer);
  bool connectedTo(const SyncthingInstance& peer);
  // Asks for a scan of the folder now, without waiting for the file-system watch.
  bool scan();
  // The folder is idle, needs nothing, the peer has all of it, and both see the same folder.
  bool inSyncWith(SyncthingInstance& peer);

 private:
  QByteArray call(const QByteArray& verb, const QString& path, const QByteArray& body, bool& ok);

  QString name_;
  QString folder_;
  QTemporaryDir home_;
  QString apiKey_;
  QString deviceId_;
  int guiPort_ = 0;
  int listenPort_ = 0;
  std::unique_ptr<QProcess> process_;
  QString problem_;
};

// Waits, running the event loop, until `done` holds or `timeout` has passed; true when it held.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout);

}  // namespace sync_testing
