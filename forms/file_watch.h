// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The look of a window at its data file whenever the file may have changed under it: soon after
// the watch on the file or its folder sees a change (another program wrote it, a sync engine
// renamed a new version over it) and when the window becomes active again.

#include <QObject>
#include <functional>

class QFileSystemWatcher;
class QTimer;
class QWidget;

namespace forms {

class FileWatch : public QObject {
 public:
  // `look` runs for `window`, once for a burst of changes, and never while another modal window
  // stands over it (the next activation brings it).
  FileWatch(QWidget* window, std::function<void()> look);

  // Watches the file at `path` and the folder it lies in; again after the file was replaced,
  // since the watch on a file follows the file and not its name. An empty path watches nothing.
  void watch(const QString& folder, const QString& path);

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void lookNow();

  QWidget* window_;
  std::function<void()> look_;
  QFileSystemWatcher* watcher_;
  QTimer* soon_;
};

}  // namespace forms
