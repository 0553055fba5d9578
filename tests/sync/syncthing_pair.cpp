// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/sync/syncthing_pair.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>
#include <QTimer>

namespace sync_testing {

namespace {

// Runs real syncthing processes on this machine and steers them over their REST API, so that tests
// can watch two folders synchronise. The constructor prepares a private home and configuration,
// start() launches the process and waits until it answers, and the remaining operations are
// blocking HTTP requests made through call(), which need a started instance. Devices and the
// folder are registered on one instance at a time, so each side has to be told about the other.
// Both sides share the folder under this one id, whatever its path is on each.
constexpr auto kFolderId = "tamvero";

// A port on 127.0.0.1 that nothing listens on now.
int FreePort() {
  // Port 0 lets the system choose a free port. The server closes on return, which leaves the port
  // for syncthing to bind; a result of 0 means that none was found.
  QTcpServer server;
  if (!server.listen(QHostAddress::LocalHost, 0)) return 0;
  return server.serverPort();
}

// Sets the element `tag` of the options (or the GUI) to `value` in the configuration's text.
void SetElement(QString& config, const QString& tag, const QString& value) {
  // Matches only a tag without attributes and with plain text inside. Every match is replaced, and
  // an element that the configuration lacks is not added.
  const QRegularExpression element(QStringLiteral("<%1>[^<]*</%1>").arg(tag));
  config.replace(element, QStringLiteral("<%1>%2</%1>").arg(tag, value));
}

}  // namespace

QString SyncthingProgram() {
  return QStandardPaths::findExecutable(QStringLiteral("syncthing"));
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  QElapsedTimer clock;
  clock.start();
  // The condition is tested before the clock, so it runs at least once even with a zero timeout.
  // The time is looked at only between tests, so a slow condition can overrun it.
  while (!done()) {
    if (clock.elapsed() > timeout.count()) return false;
    // A running event loop instead of a plain sleep lets Qt deliver events between tests, such as
    // the end of a QProcess.
    QEventLoop loop;
    QTimer::singleShot(200, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return true;
}

// Each step that fails leaves its reason in problem_ and returns. The device id is assigned last,
// once the edited configuration has been written.
SyncthingInstance::SyncthingInstance(const QString& name, const QString& folder)
    : name_(name), folder_(folder) {
  const QString program = SyncthingProgram();
  if (program.isEmpty() || !home_.isValid()) {
    problem_ = QStringLiteral("syncthing is not installed");
    return;
  }
  QProcess generate;
  generate.start(program, {QStringLiteral("generate"), QStringLiteral("--home=") + home_.path(),
                           QStringLiteral("--no-default-folder")});
  if (!generate.waitForFinished(60000) || generate.exitCode() != 0) {
    problem_ = QStringLiteral("syncthing generate failed: ") +
               QString::fromLocal8Bit(generate.readAllStandardError());
    return;
  }
  QFile file(QDir(home_.path()).filePath(QStringLiteral("config.xml")));
  if (!file.open(QIODevice::ReadOnly)) {
    problem_ = QStringLiteral("no config.xml");
    return;
  }
  QString config = QString::fromUtf8(file.readAll());
  file.close();
  // The key authorises every later REST request, and the first non-empty device id in the fresh
  // configuration is taken as this instance's own.
  const QRegularExpressionMatch key =
      QRegularExpression(QStringLiteral("<apikey>([^<]+)</apikey>")).match(config);
  const QRegularExpressionMatch device =
      QRegularExpression(QStringLiteral("<device id=\"([A-Z0-9-]+)\"")).match(config);
  guiPort_ = FreePort();
  listenPort_ = FreePort();
  if (!key.hasMatch() || !device.hasMatch() || guiPort_ == 0 || listenPort_ == 0) {
    problem_ = QStringLiteral("config.xml without an API key or a device, or no free port");
    return;
  }
  apiKey_ = key.captured(1);
  // Only this machine: no discovery, relays, NAT, reports or upgrades, and no browser.
  SetElement(config, QStringLiteral("address"), QStringLiteral("127.0.0.1:%1").arg(guiPort_));
  SetElement(config, QStringLiteral("listenAddress"),
             QStringLiteral("tcp://127.0.0.1:%1").arg(listenPort_));
  SetElement(config, QStringLiteral("globalAnnounceEnabled"), QStringLiteral("false"));
  SetElement(config, QStringLiteral("localAnnounceEnabled"), QStringLiteral("false"));
  SetElement(config, QStringLiteral("relaysEnabled"), QStringLiteral("false"));
  SetElement(config, QStringLiteral("natEnabled"), QStringLiteral("false"));
  SetElement(config, QStringLiteral("urAccepted"), QStringLiteral("-1"));
  SetElement(config, QStringLiteral("crashReportingEnabled"), QStringLiteral("false"));
  SetElement(config, QStringLiteral("autoUpgradeIntervalH"), QStringLiteral("0"));
  SetElement(config, QStringLiteral("startBrowser"), QStringLiteral("false"));
  // A short retry interval lets the peers find each other again within about a second after one of
  // them was away.
  SetElement(config, QStringLiteral("reconnectionIntervalS"), QStringLiteral("1"));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(config.toUtf8()) < 0) {
    problem_ = QStringLiteral("config.xml not written");
    return;
  }
  file.close();
  deviceId_ = device.captured(1);
}

// Runs before the members are destroyed, so the process is ended while its home folder still
// exists.
SyncthingInstance::~SyncthingInstance() {
  stop();
}

// The log is read anew at each call and only its last 3000 bytes are kept; without a log the tail
// is empty.
QString SyncthingInstance::problem() const {
  QFile log(QDir(home_.path()).filePath(QStringLiteral("syncthing.log")));
  QString tail;
  if (log.open(QIODevice::ReadOnly)) tail = QString::fromUtf8(log.readAll().right(3000));
  return QStringLiteral("%1: %2\n%3").arg(name_, problem_, tail);
}

bool SyncthingInstance::start() {
  if (!ready()) return false;
  // Each start gets a new QProcess but keeps the home, key and ports, so an instance can be
  // stopped and started again. Stop it first: destroying a QProcess kills a process that still
  // runs.
  process_ = std::make_unique<QProcess>();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("STNOUPGRADE"), QStringLiteral("1"));
  environment.insert(QStringLiteral("STNORESTART"), QStringLiteral("1"));
  process_->setProcessEnvironment(environment);
  process_->setProcessChannelMode(QProcess::MergedChannels);
  // The output is dropped because the log file holds what problem() shows.
  process_->setStandardOutputFile(QProcess::nullDevice());
  process_->start(SyncthingProgram(),
                  {QStringLiteral("serve"), QStringLiteral("--home=") + home_.path(),
                   QStringLiteral("--no-browser"), QStringLiteral("--no-restart"),
                   QStringLiteral("--no-upgrade"),
                   QStringLiteral("--logfile=") +
                       QDir(home_.path()).filePath(QStringLiteral("syncthing.log"))});
  if (!process_->waitForStarted(10000)) {
    problem_ = QStringLiteral("syncthing did not start");
    return false;
  }
  // Up once its REST API answers.
  return WaitFor(
             [this] {
               bool ok = false;
               call("GET", QStringLiteral("/rest/system/ping"), {}, ok);
               // A process that has already ended also ends the wait, so a failed launch does not
               // use up the 60 seconds. The state check after the wait then tells it from a real
               // answer.
               return ok || process_->state() == QProcess::NotRunning;
             },
             std::chrono::seconds(60)) &&
         process_->state() == QProcess::Running;
}

void SyncthingInstance::stop() {
  if (!process_ || process_->state() == QProcess::NotRunning) return;
  bool ok = false;
  // Asking over the API lets syncthing shut down in order. The result is not looked at, since the
  // waits below decide: 15 seconds, then terminate and 5 more, then kill and 5 more.
  call("POST", QStringLiteral("/rest/system/shutdown"), {}, ok);
  if (!process_->waitForFinished(15000)) {
    process_->terminate();
    if (!process_->waitForFinished(5000)) {
      process_->kill();
      process_->waitForFinished(5000);
    }
  }
}

// Makes an asynchronous request blocking by running a local event loop until the reply finishes.
// Other Qt events are handled meanwhile.
QByteArray SyncthingInstance::call(const QByteArray& verb, const QString& path,
                                   const QByteArray& body, bool& ok) {
  ok = false;
  QNetworkAccessManager network;
  QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(guiPort_).arg(path)));
  request.setRawHeader("X-API-Key", apiKey_.toUtf8());
  request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
  // A stalled request is aborted with an error, which still emits finished and so ends the loop
  // below.
  request.setTransferTimeout(10000);
  QNetworkReply* reply = network.sendCustomRequest(request, verb, body);
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // If the reply has already finished, its signal will not come again and the loop would never
  // quit.
  if (!reply->isFinished()) loop.exec();
  const QByteArray answer = reply->readAll();
  // HTTP error statuses count as errors here too, and the body that came with them goes into
  // problem_. A later success does not clear that text.
  ok = reply->error() == QNetworkReply::NoError;
  if (!ok)
    problem_ =
        QStringLiteral("%1 %2: %3 %4")
            .arg(QString::fromLatin1(verb), path, reply->errorString(), QString::fromUtf8(answer));
  reply->deleteLater();
  return answer;
}

QJsonDocument SyncthingInstance::get(const QString& path) {
  bool ok = false;
  const QByteArray answer = call("GET", path, {}, ok);
  // A failed request gives a null document, whose object is empty, so lookups in it fall back to
  // their defaults.
  return ok ? QJsonDocument::fromJson(answer) : QJsonDocument();
}

bool SyncthingInstance::post(const QString& path, const QByteArray& json) {
  bool ok = false;
  call("POST", path, json, ok);
  return ok;
}

bool SyncthingInstance::put(const QString& path, const QByteArray& json) {
  bool ok = false;
  call("PUT", path, json, ok);
  return ok;
}

// The peer's address is given outright because discovery is switched off. This registers the peer
// on this side only.
bool SyncthingInstance::addPeer(const SyncthingInstance& peer) {
  const QJsonObject device{
      {QStringLiteral("deviceID"), peer.deviceId()},
      {QStringLiteral("name"), peer.name_},
      {QStringLiteral("addresses"),
       QJsonArray{QStringLiteral("tcp://127.0.0.1:%1").arg(peer.listenPort())}},
  };
  return post(QStringLiteral("/rest/config/devices"), QJsonDocument(device).toJson());
}

// Call it after addPeer, since the folder refers to the peer by its device id.
bool SyncthingInstance::shareFolderWith(const SyncthingInstance& peer) {
  const QJsonObject folder{
      {QStringLiteral("id"), QString::fromLatin1(kFolderId)},
      {QStringLiteral("label"), QStringLiteral("Tamvero")},
      {QStringLiteral("path"), folder_},
      {QStringLiteral("type"), QStringLiteral("sendreceive")},
      {QStringLiteral("rescanIntervalS"), 3600},
      {QStringLiteral("fsWatcherEnabled"), true},
      {QStringLiteral("fsWatcherDelayS"), 1},
      {QStringLiteral("devices"),
       QJsonArray{QJsonObject{{QStringLiteral("deviceID"), deviceId_}},
                  QJsonObject{{QStringLiteral("deviceID"), peer.deviceId()}}}},
  };
  return post(QStringLiteral("/rest/config/folders"), QJsonDocument(folder).toJson());
}

// While the peer is paused the two exchange nothing, so each folder can be changed separately
// until resumePeer.
bool SyncthingInstance::pausePeer(const SyncthingInstance& peer) {
  return post(QStringLiteral("/rest/system/pause?device=") + peer.deviceId());
}

bool SyncthingInstance::resumePeer(const SyncthingInstance& peer) {
  return post(QStringLiteral("/rest/system/resume?device=") + peer.deviceId());
}

// A level missing from the answer turns into an empty object, so an unknown peer or a failed
// request reads as not connected.
bool SyncthingInstance::connectedTo(const SyncthingInstance& peer) {
  const QJsonDocument connections = get(QStringLiteral("/rest/system/connections"));
  return connections.object()[QStringLiteral("connections")]
      .toObject()[peer.deviceId()]
      .toObject()[QStringLiteral("connected")]
      .toBool();
}

// Makes syncthing look at the folder now, without relying on the watcher or the hourly rescan.
bool SyncthingInstance::scan() {
  return post(QStringLiteral("/rest/db/scan?folder=") + QString::fromLatin1(kFolderId));
}

bool SyncthingInstance::inSyncWith(SyncthingInstance& peer) {
  const QString statusPath =
      QStringLiteral("/rest/db/status?folder=") + QString::fromLatin1(kFolderId);
  const QJsonObject status = get(statusPath).object();
  // Right after the two have connected, before they have told each other what they hold, each
  // sees only its own files and calls itself complete: in step means that both see the same
  // folder as well.
  const QJsonObject peerStatus = peer.get(statusPath).object();
  // If both requests failed, the missing values compare equal here, but the idle check below still
  // returns false.
  if (status[QStringLiteral("globalFiles")] != peerStatus[QStringLiteral("globalFiles")] ||
      status[QStringLiteral("globalBytes")] != peerStatus[QStringLiteral("globalBytes")])
    return false;
  // The status covers what this side still needs; the completion covers what the peer still needs,
  // as this side sees it.
  const QJsonObject completion = get(QStringLiteral("/rest/db/completion?folder=%1&device=%2")
                                         .arg(QString::fromLatin1(kFolderId), peer.deviceId()))
                                     .object();
  // The default of -1 keeps a missing count from passing as zero. With 3 global files and 2 in
  // sync the answer is false.
  return status[QStringLiteral("state")].toString() == QStringLiteral("idle") &&
         status[QStringLiteral("needTotalItems")].toInt(-1) == 0 &&
         status[QStringLiteral("inSyncFiles")].toInt() ==
             status[QStringLiteral("globalFiles")].toInt() &&
         completion[QStringLiteral("completion")].toDouble() >= 100.0 &&
         completion[QStringLiteral("needItems")].toInt(-1) == 0;
}

}  // namespace sync_testing
