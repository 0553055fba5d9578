// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/file_watch.h"

#include <QApplication>
#include <QEvent>
#include <QFileSystemWatcher>
#include <QTimer>
#include <QWidget>

namespace forms {

// Gathers file-system changes and window activation into one timer, whose timeout calls lookNow().
// That runs the callback or, while another modal window is active, sets heldBack_, so that the
// next activation starts the timer again in either mode. Nothing is watched until watch() is given
// a path.
FileWatch::FileWatch(QWidget* window, std::function<void()> look, OnActivation onActivation)
    : QObject(window),
      window_(window),
      look_(std::move(look)),
      watcher_(new QFileSystemWatcher(this)),
      soon_(new QTimer(this)),
      onActivation_(onActivation) {
  soon_->setSingleShot(true);
  // Starting the timer again while it is pending only restarts it, so three signals handled in a
  // row give one look.
  soon_->setInterval(0);
  connect(soon_, &QTimer::timeout, this, [this] { lookNow(); });
  connect(watcher_, &QFileSystemWatcher::fileChanged, soon_, qOverload<>(&QTimer::start));
  connect(watcher_, &QFileSystemWatcher::directoryChanged, soon_, qOverload<>(&QTimer::start));
  window_->installEventFilter(this);
}

void FileWatch::watch(const QString& folder, const QString& path) {
  // The old paths go first, so only the latest pair stays watched; removePaths() warns when given
  // an empty list.
  if (const QStringList files = watcher_->files(); !files.isEmpty()) watcher_->removePaths(files);
  if (const QStringList folders = watcher_->directories(); !folders.isEmpty())
    watcher_->removePaths(folders);
  if (path.isEmpty()) return;
  watcher_->addPath(folder);
  watcher_->addPath(path);
}

bool FileWatch::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::ActivationChange &&
      window_->isActiveWindow() && (onActivation_ == OnActivation::Look || heldBack_))
    soon_->start();
  return false;
}

void FileWatch::lookNow() {
  // A window that is itself the active modal one may still look.
  if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != window_) {
    heldBack_ = true;
    return;
  }
  heldBack_ = false;
  look_();
}

}  // namespace forms
