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
  // Whether the window becoming active again is a reason to look of itself, or only brings the
  // look at a change that a modal window held back.
  enum class OnActivation { Look, LookWhenHeldBack };

  // `look` runs for `window`, once for a burst of changes, and never while another modal window
  // stands over it (the next activation brings it).
  FileWatch(QWidget* window, std::function<void()> look,
            OnActivation onActivation = OnActivation::Look);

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
  OnActivation onActivation_;
  bool heldBack_ = false;  // a change came while a modal window stood over the window
};

}  // namespace forms
